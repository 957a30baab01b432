#include "platform/core/readmepath.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace fudena {
namespace {

using namespace Qt::StringLiterals;

// An installed layout in a temporary folder: the program in bin/, its guide in the
// documentation folder, and a working folder apart from both.
TEST(FindReadme, CurrentFolderFirstThenBesideTheProgramThenInstalled) {
    const struct {
        const char* present;  // which of the three guides exist: c(urrent), b(eside), i(nstalled)
        const char* found;    // which one is opened, "" for none
    } cases[] = {
        {"cbi", "c"}, {"bi", "b"}, {"i", "i"}, {"", ""}, {"ci", "c"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString work = dir.filePath(u"work"_s);
        const QString bin = dir.filePath(u"usr/bin"_s);
        const QString installed = QDir::cleanPath(bin + u'/' + installedReadmeFromExecutableDir());
        const QString paths[] = {work + u"/readme.txt"_s, bin + u"/readme.txt"_s, installed};
        ASSERT_TRUE(QDir().mkpath(work) && QDir().mkpath(bin) &&
                    QDir().mkpath(QFileInfo(installed).path()));
        // A folder of the guide's name never counts.
        ASSERT_TRUE(QDir().mkpath(work + u"/readme.txt"_s));
        for (int i = 0; i < 3; ++i) {
            if (QString(c.present).contains(u"cbi"_s[i])) {
                QDir(paths[i]).removeRecursively();
                unit::writeFile(paths[i], "guide");
            }
        }
        const QString expected =
            QString(c.found).isEmpty() ? QString() : paths[u"cbi"_s.indexOf(QString(c.found))];
        EXPECT_EQ(findReadme(work, bin), expected) << "present: " << c.present;
    }
}

TEST(FindReadme, InstalledGuideIsInTheDocumentationFolder) {
    EXPECT_EQ(installedReadmeFromExecutableDir(), u"../share/doc/fudena/readme.txt"_s);
}

}  // namespace
}  // namespace fudena
