// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/paths/readmepath.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace fudena {
namespace {

using namespace Qt::StringLiterals;

// The three places a guide may lie: the current folder, beside the program and the installed
// data folder, in a temporary layout; which of them each kind of copy opens.
TEST(FindReadme, APortableCopyLooksInTheCurrentFolderAnInstalledOneOnlyAtItsOwnGuide) {
    const struct {
        CopyKind kind;
        bool layout;          // the data folder exists
        const char* present;  // which guides exist: c(urrent), b(eside), i(nstalled)
        const char* found;    // which one is opened, "" for none
    } cases[] = {
        {CopyKind::Portable, false, "cb", "c"},  {CopyKind::Portable, false, "b", "b"},
        {CopyKind::Portable, false, "", ""},     {CopyKind::Installed, true, "cbi", "i"},
        {CopyKind::Installed, true, "cb", ""},    // never the current folder's
        {CopyKind::Installed, false, "cb", "b"},  // an unwritable folder of its own
        {CopyKind::Installed, false, "c", ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString work = dir.filePath(u"work"_s);
        const QString bin = dir.filePath(u"usr/bin"_s);
        const QString data = dataDirFor(bin);
        const QString paths[] = {work + u"/readme.txt"_s, bin + u"/readme.txt"_s,
                                 data + u"/readme.txt"_s};
        ASSERT_TRUE(QDir().mkpath(work) && QDir().mkpath(bin));
        if (c.layout) {
            ASSERT_TRUE(QDir().mkpath(data));
        }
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
        EXPECT_EQ(findReadme(c.kind, work, bin), expected)
            << (c.kind == CopyKind::Portable ? "portable" : "installed")
            << (c.layout ? " with" : " without") << " layout, present: " << c.present;
    }
}

}  // namespace
}  // namespace fudena
