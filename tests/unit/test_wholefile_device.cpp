// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The device the encoders write into, and the gathered write beside it: however the bytes are
// split into writes (a bitmap's rows, one large JPEG, many tiny pieces, empty writes between),
// the file holds them whole and in order, and nothing else is left in the folder. On every
// system.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/core/wholefile.h"
#include "tests/unit/unit_support.h"

namespace fudena {
namespace {

struct SplitCase {
    const char* name;
    std::vector<qsizetype> writes;  // the size of each write, in order
    // The writes from `gatheredFrom` on, up to `gatheredTo`, go in one gathered write; the others
    // into the device.
    size_t gatheredFrom = 0;
    size_t gatheredTo = 0;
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

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

// Where the bytes first differ, so that a failure says so in a line; -1 when they are the same.
qsizetype firstDifference(const QByteArray& got, const QByteArray& expected) {
    const auto [at, _] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    return got == expected ? -1 : at - got.begin();
}

class Splits : public unit::TempFolderTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(Splits, ArriveWholeAndInOrder) {
    const QString path = m_dir.filePath(QStringLiteral("page.bmp"));
    // A new file, then a replacement of it.
    for (int seed = 1; seed <= 2; ++seed) {
        WholeFile file(path);
        ASSERT_TRUE(file.isOpen());
        const SplitCase& c = GetParam();
        QByteArray expected;
        std::vector<QByteArray> pieces;
        for (size_t i = 0; i < c.writes.size(); ++i) {
            pieces.push_back(numbered(c.writes[i], seed + int(expected.size())));
            expected += pieces.back();
        }
        std::vector<QByteArrayView> gathered;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i >= c.gatheredFrom && i < c.gatheredTo) {
                gathered.emplace_back(pieces[i]);
                if (i + 1 == c.gatheredTo) {
                    ASSERT_TRUE(file.writeGathered(gathered));
                }
            } else {
                ASSERT_EQ(file.device().write(pieces[i]), pieces[i].size())
                    << "write " << i << " of " << pieces[i].size() << " bytes";
            }
        }
        ASSERT_TRUE(file.commit());
        const std::optional<QByteArray> read = unit::readFile(path);
        ASSERT_TRUE(read) << "the committed file is missing";
        const QByteArray& got = *read;
        EXPECT_EQ(firstDifference(got, expected), -1)
            << "the file holds " << got.size() << " bytes, of " << expected.size() << " written";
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
                    SplitCase{"NothingAtAll", {}},
                    SplitCase{"GatheredRows", repeated(15360, 200, {54}), 0, 201},
                    SplitCase{"GatheredBetweenSmallWrites", {5, 7000, 1, 15360, 15360, 9, 3}, 3, 5},
                    SplitCase{"GatheredAfterALargeWrite", {400000, 2, 15360, 15360, 4}, 2, 4}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fudena
