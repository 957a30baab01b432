// The device the encoders write into: however the bytes are split into writes (a bitmap's rows,
// one large JPEG, many tiny pieces, empty writes between), the file holds them whole and in
// order, and nothing else is left in the folder. On every system.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "platform/core/wholefile.h"
#include "tests/unit/unit_support.h"

namespace fudena {
namespace {

struct SplitCase {
    const char* name;
    std::vector<qsizetype> writes;  // the size of each write, in order
};

std::vector<qsizetype> repeated(qsizetype size, int times, std::vector<qsizetype> before = {}) {
    before.insert(before.end(), size_t(times), size);
    return before;
}

// Each byte tells its place, so a lost, doubled or reordered piece shows.
QByteArray numbered(qsizetype size, int seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

class Splits : public testing::TestWithParam<SplitCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QTemporaryDir m_dir;
};

TEST_P(Splits, ArriveWholeAndInOrder) {
    const QString path = m_dir.filePath(QStringLiteral("page.bmp"));
    // A new file, then a replacement of it.
    for (int seed = 1; seed <= 2; ++seed) {
        WholeFile file(path);
        ASSERT_TRUE(file.isOpen());
        QByteArray expected;
        for (const qsizetype size : GetParam().writes) {
            const QByteArray piece = numbered(size, seed + int(expected.size()));
            ASSERT_EQ(file.device().write(piece), size) << "a write of " << size << " bytes";
            expected += piece;
        }
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(unit::readFile(path), expected) << "written " << expected.size() << " bytes";
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("page.bmp")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Splits,
    testing::Values(SplitCase{"BitmapRows", repeated(15360, 200, {54})},
                    SplitCase{"OneLargeAfterSmallOnes", {1, 100, 7000, 3 << 20, 5}},
                    SplitCase{"TinyPieces", repeated(7, 120000)},
                    SplitCase{"EmptyWritesBetween", {0, 5, 0, 300000, 0, 300000, 0}},
                    SplitCase{"GrowingPieces", {1, 10, 100, 1000, 10000, 100000, 1000000}},
                    SplitCase{"NothingAtAll", {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fudena
