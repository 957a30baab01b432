// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/platformerror.h"
#include "settings/profilefile.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace fudena {
namespace {

using namespace Qt::StringLiterals;

// One key read from a file and one written to it, through the calls TIniFile makes.
std::optional<QByteArray> readString(const QString& path, QByteArrayView section,
                                     QByteArrayView key) {
    // A file that cannot be read and a key that is not in it both come back as nullopt, so tests
    // built on this helper do not tell the two apart.
    const std::optional<QByteArray> contents = ProfileFile::readContents(path);
    return contents ? ProfileFile::findValue(*contents, section, key) : std::nullopt;
}

void writeString(const QString& path, const QByteArray& section, const QByteArray& key,
                 const QByteArray& value) {
    // Needs a name of its own: the call below takes a view of one element at this address, which
    // must stay valid until the write returns.
    const ProfileFile::Entry entry{section, key, value};
    // Failures leave as exceptions: std::invalid_argument for a section, key or value that cannot
    // be stored, PlatformError for a place that cannot be written.
    ProfileFile::writeStrings(path, {&entry, 1});
}

// ---- reading --------------------------------------------------------------------------------

struct FindCase {
    const char* what;
    QByteArray contents;
    const char* section;
    const char* key;
    // nullopt means that the key is absent, which differs from an empty array, the result for a
    // key with nothing after its "=".
    std::optional<QByteArray> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FindCase. A failing case is then shown by its description instead of a dump of its bytes.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.what;
}

class ProfileFind : public testing::TestWithParam<FindCase> {};

TEST_P(ProfileFind, FindsValueAsProfileFunctionsDo) {
    const FindCase& c = GetParam();
    EXPECT_EQ(ProfileFile::findValue(c.contents, c.section, c.key), c.expected);
}

// The rows fix these rules. Names match without regard to case, and the first matching section and
// the first matching key in it win; a second [Win] is not searched even if the first lacks the
// key. Spaces, tabs and vertical tabs around names and values are dropped, then one matching pair
// of quotes, so ""6"" gives "6" with its inner quotes. LF, CR and CRLF each end a line. A header
// may lack its "]". The row with a NUL in its value passes the length 14, since a plain literal
// would be cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFind,
    testing::Values(
        FindCase{"plain", "[Win]\r\nWidth=400\r\n", "Win", "Width", "400"},
        FindCase{"names ignore case", "[wIN]\r\nwidth=400\r\n", "Win", "WIDTH", "400"},
        FindCase{"blanks dropped", "[Win]\r\n  Width \t=  640 \t\r\n", "Win", "Width", "640"},
        FindCase{"blanks in brackets", "  [ Win ]  ; note\r\nWidth=1\r\n", "Win", "Width", "1"},
        FindCase{"double quotes", "[Win]\r\nWidth= \"640\" \r\n", "Win", "Width", "640"},
        FindCase{"single quotes", "[Win]\r\nWidth='640'\r\n", "Win", "Width", "640"},
        FindCase{"blanks inside quotes kept", "[Win]\r\nW=\" 6 \"\r\n", "Win", "W", " 6 "},
        FindCase{"one pair only", "[Win]\r\nW=\"\"6\"\"\r\n", "Win", "W", "\"6\""},
        FindCase{"unmatched quotes", "[Win]\r\nW=\"6'\r\n", "Win", "W", "\"6'"},
        FindCase{"lone quote", "[Win]\r\nW=\"\r\n", "Win", "W", "\""},
        FindCase{"empty quotes", "[Win]\r\nW=''\r\n", "Win", "W", ""},
        FindCase{"empty value", "[Win]\r\nW=\r\n", "Win", "W", ""},
        FindCase{"after first =", "[Win]\r\nW=a=b\r\n", "Win", "W", "a=b"},
        FindCase{"comment", "[Win]\r\n;W=1\r\n  ;W=2\r\nW=3\r\n", "Win", "W", "3"},
        FindCase{"no = is no key", "[Win]\r\nW\r\nW=4\r\n", "Win", "W", "4"},
        FindCase{"first key wins", "[Win]\r\nW=1\r\nw=2\r\n", "Win", "W", "1"},
        FindCase{"first section wins", "[Win]\r\nW=1\r\n[Win]\r\nW=2\r\n", "Win", "W", "1"},
        FindCase{"later same section unseen", "[Win]\r\nA=1\r\n[win]\r\nW=2\r\n", "Win", "W",
                 std::nullopt},
        FindCase{"section ends at next", "[Win]\r\n[Option]\r\nW=1\r\n", "Win", "W", std::nullopt},
        FindCase{"keys before sections", "W=1\r\n[Win]\r\n", "Win", "W", std::nullopt},
        FindCase{"unclosed bracket", "[Win\r\nW=1\r\n", "Win", "W", "1"},
        FindCase{"section without its ]", "[Win   \r\nWidth=640\r\n", "Win", "Width", "640"},
        FindCase{"unclosed bracket ends the section before", "[Win]\r\nA=1\r\n[Option\r\nW=1\r\n",
                 "Win", "W", std::nullopt},
        FindCase{"vertical tabs around value", "[Win]\r\nWidth=\v 640\t\v\r\n", "Win", "Width",
                 "640"},
        FindCase{"vertical tabs around key", "[Win]\r\n\vWidth\v=640\r\n", "Win", "Width", "640"},
        FindCase{"vertical tabs outside quotes", "[Win]\r\nW=\v\" 6\"\v\r\n", "Win", "W", " 6"},
        FindCase{"vertical tabs in brackets", "\v[\vWin\v]\r\nW=1\r\n", "Win", "W", "1"},
        FindCase{"whole name", "[Win]\r\nWidths=1\r\nWid=2\r\n", "Win", "Width", std::nullopt},
        FindCase{"LF", "[Win]\nW=1\nH=2\n", "Win", "H", "2"},
        FindCase{"CR", "[Win]\rW=1\rH=2", "Win", "H", "2"},
        FindCase{"mixed", "[Win]\n\r\r\nW=1\rH=2\r\n", "Win", "H", "2"},
        FindCase{"NUL kept in value", QByteArray("[Win]\r\nW=1\0002\r\n", 14), "Win", "W",
                 QByteArray("1\0002", 3)},
        FindCase{"NUL in name", QByteArray("[Win]\r\nW\0=1\r\n", 12), "Win", "W", std::nullopt},
        FindCase{"empty file", "", "Win", "W", std::nullopt}));

// ---- writing --------------------------------------------------------------------------------

struct WriteCase {
    const char* what;
    // before and after are whole file contents, so a row also shows which bytes must stay
    // untouched.
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.what;
}

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    const QByteArray after = ProfileFile::withValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
    // Reads the value back through the search the program uses, so writing and reading must agree
    // on which line belongs to the key. This holds for values not wrapped in a pair of quotes,
    // which the search would strip.
    EXPECT_EQ(ProfileFile::findValue(after, c.section, c.key), QByteArray(c.value));
}

// A replaced line keeps the file's spelling of the key and its own line end, but loses blanks and
// quotes: "  WIDTH = "400" " with LF becomes "WIDTH=640" with LF. A new key goes after the last
// key line of the first matching section, or directly after the header if there is none, so
// comments and blank lines that follow stay behind it. Added lines end in CRLF whatever the rest
// of the file uses, and a last line without an end is given CRLF first. A missing section is added
// at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"new file", "", "Win", "Width", "640", "[Win]\r\nWidth=640\r\n"},
        WriteCase{"replace keeps name case and other lines",
                  "; mine\r\n[win]\n  WIDTH = \"400\" \nHeight=5\n", "Win", "Width", "640",
                  "; mine\r\n[win]\nWIDTH=640\nHeight=5\n"},
        WriteCase{"replace last line without line end", "[Win]\r\nWidth=400", "Win", "Width", "-1",
                  "[Win]\r\nWidth=-1"},
        WriteCase{"replace first of duplicates", "[Win]\r\nW=1\r\nW=2\r\n", "Win", "w", "9",
                  "[Win]\r\nW=9\r\nW=2\r\n"},
        WriteCase{"new key after last key line",
                  "[Win]\r\nWidth=1\r\n; c\r\n\r\n[Option]\r\nFBold=1\r\n", "Win", "Height", "2",
                  "[Win]\r\nWidth=1\r\nHeight=2\r\n; c\r\n\r\n[Option]\r\nFBold=1\r\n"},
        WriteCase{"new key in empty section", "[Win]\n[Option]\n", "Win", "W", "1",
                  "[Win]\nW=1\r\n[Option]\n"},
        WriteCase{"commented key is no key", "[Win]\r\n;W=1\r\n", "Win", "W", "5",
                  "[Win]\r\nW=5\r\n;W=1\r\n"},
        WriteCase{"new key after unterminated last line", "[Win]\r\nW=1", "Win", "H", "2",
                  "[Win]\r\nW=1\r\nH=2\r\n"},
        WriteCase{"new key after unterminated header", "[Win]", "Win", "H", "2",
                  "[Win]\r\nH=2\r\n"},
        WriteCase{"new key after CR line", "[Win]\rW=1\r[X]\r", "Win", "H", "2",
                  "[Win]\rW=1\rH=2\r\n[X]\r"},
        WriteCase{"new key joins first of duplicate sections", "[Win]\r\nA=1\r\n[Win]\r\nW=2\r\n",
                  "Win", "W", "9", "[Win]\r\nA=1\r\nW=9\r\n[Win]\r\nW=2\r\n"},
        WriteCase{"new section at end", "[Win]\r\nW=1\r\n", "Option", "FBold", "1",
                  "[Win]\r\nW=1\r\n[Option]\r\nFBold=1\r\n"},
        WriteCase{"new section after unterminated last line", "[Win]\r\nW=1", "Option", "FBold",
                  "0", "[Win]\r\nW=1\r\n[Option]\r\nFBold=0\r\n"},
        WriteCase{"new section after LF", "x\n", "Option", "F", "0", "x\n[Option]\r\nF=0\r\n"},
        WriteCase{"new section after CR", "x\r", "Option", "F", "0", "x\r[Option]\r\nF=0\r\n"},
        WriteCase{"keys before sections untouched", "W=1\r\n", "Win", "W", "5",
                  "W=1\r\n[Win]\r\nW=5\r\n"},
        WriteCase{"value written as given", "", "S", "K", "a 'b'", "[S]\r\nK=a 'b'\r\n"},
        WriteCase{"replace in section without its ]", "[Win   \r\nWidth=400\r\n", "Win", "Width",
                  "640", "[Win   \r\nWidth=640\r\n"},
        WriteCase{"new key joins section without its ]", "[Win\r\nW=1\r\n[Option]\r\n", "Win", "H",
                  "2", "[Win\r\nW=1\r\nH=2\r\n[Option]\r\n"},
        WriteCase{"new key after unterminated header without ]", "[Win  ", "Win", "H", "2",
                  "[Win  \r\nH=2\r\n"},
        WriteCase{"replace key among vertical tabs", "[Win]\r\n\vWidth\v=\v400\v\r\nH=1\r\n", "Win",
                  "Width", "640", "[Win]\r\nWidth=640\r\nH=1\r\n"}));

// ---- several keys in one write ----------------------------------------------------------------

struct SequenceCase {
    const char* what;
    std::optional<QByteArray> before;  // nullopt: no file yet
    QByteArray startingContents;       // what a missing file starts from
    std::vector<ProfileFile::Entry> entries;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.what;
}

class ProfileSequence : public testing::TestWithParam<SequenceCase> {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no case works in a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // GoogleTest builds a new fixture for each case, so each has an empty folder of its own,
    // deleted with the fixture.
    QTemporaryDir dir;
};

// One replacement must leave exactly the bytes that writing each key in turn leaves, whatever
// the file held: a settings operation's keys find and change the same lines either way.
TEST_P(ProfileSequence, OneReplacementGivesThePerKeyBytes) {
    const SequenceCase& c = GetParam();
    const QString perKey = dir.filePath(u"per-key.ini"_s);
    const QString together = dir.filePath(u"together.ini"_s);
    if (c.before) {
        unit::writeFile(perKey, *c.before);
        unit::writeFile(together, *c.before);
    } else if (!c.startingContents.isEmpty()) {
        // Only the per-key file is given the defaults. The other one must stay missing, because
        // writeStrings() is to fill it from startingContents by itself.
        unit::writeFile(perKey, c.startingContents);  // a copy of the defaults, then the keys
    }
    // Each pass reads and replaces the whole file, so a later key is searched for in what the
    // earlier ones left.
    for (const ProfileFile::Entry& entry : c.entries) {
        writeString(perKey, entry.section, entry.key, entry.value);
    }
    // startingContents is passed even when the file exists. The last row checks that it is then
    // ignored: the result is built on Height=1, not on the default Width=640.
    ProfileFile::writeStrings(together, c.entries, c.startingContents);
    EXPECT_EQ(unit::readFile(together), unit::readFile(perKey));
}

// The close's keys: the bounds, the state, the bold switch.
std::vector<ProfileFile::Entry> closeKeys(const char* winState = "0") {
    // The order shows in the result, as new keys are added one after the other: an empty file gets
    // Width, Height, Top, Left and WinState under [Win], then [Option] with FBold.
    return {{"Win", "Width", "640"}, {"Win", "Height", "480"},      {"Win", "Top", "-30"},
            {"Win", "Left", "12"},   {"Win", "WinState", winState}, {"Option", "FBold", "1"}};
}

// The rows aim at places where one pass over all keys could differ from several. With a key given
// twice, "winwidth=1" becomes 640 and then 800, leaving one line "winwidth=800" in the file's
// spelling, followed by WinHeight=480. With two [Option] sections, SaveFType is not in the first,
// so SaveFType=0 is added there after JCompSize, and the SaveFType=1 in the second stays. The next
// key, JCompSize, is then replaced in the first section.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSequence,
    testing::Values(SequenceCase{"close, no file", std::nullopt, {}, closeKeys()},
                    SequenceCase{"close, empty file", "", {}, closeKeys()},
                    SequenceCase{
                        "close over a hand-edited file",
                        "; mine\n[win]\n  WIDTH = \"400\" \n[Other]\r\nLeft=1\r\n[Win]\r\nTop=9\r\n"
                        "[option]",
                        {},
                        closeKeys()},
                    SequenceCase{"close, keys before any section and CR lines",
                                 "Width=1\r[Win]\rWinState=1\r",
                                 {},
                                 closeKeys()},
                    SequenceCase{"close maximized, section without its ]",
                                 "[Win  \r\nWidth=400\r\n[Option]\r\nFBold=0",
                                 {},
                                 {{"Win", "WinState", "1"}, {"Option", "FBold", "0"}}},
                    SequenceCase{"close among vertical tabs",
                                 "[Win]\r\n\vWidth\v=\v1\r\n\v[Option\v]\r\n",
                                 {},
                                 closeKeys()},
                    SequenceCase{"dialog OK, duplicate sections",
                                 "[Option]\r\nJCompSize=5\r\n[Option]\r\nSaveFType=1\r\n",
                                 {},
                                 {{"Option", "SaveFType", "0"}, {"Option", "JCompSize", "71"}}},
                    SequenceCase{"dialog Set, a key twice",
                                 "[Option]\r\nwinwidth=1\r\n",
                                 {},
                                 {{"Option", "WinWidth", "640"},
                                  {"OPTION", "WINWIDTH", "800"},
                                  {"Option", "WinHeight", "480"}}},
                    SequenceCase{"first write starts from the defaults", std::nullopt,
                                 "[Win]\r\nWidth=640\r\n[Option]\r\nSaveFType=1\r\n", closeKeys()},
                    SequenceCase{"an existing file is edited, not the defaults",
                                 "[Win]\r\nHeight=1\r\n", "[Win]\r\nWidth=640\r\n", closeKeys()}));

// ---- files ----------------------------------------------------------------------------------

class ProfileFileOnDisk : public unit::TempFolderTest {
protected:
    // Adds a default name to the base class's function. The call has to be qualified, or it would
    // call itself without end.
    QString path(const QString& name = u"fudena.ini"_s) const { return TempFolderTest::path(name); }

    // A refused write must name the file and leave whatever was there as it was.
    void expectRefused(const QString& target) {
        const auto before = unit::readFile(target);
        try {
            writeString(target, "Win", "Width", "640");
            // FAIL() returns from this helper but not from the test that called it, so the
            // caller's remaining checks still run. It does not throw, so the handler below sees
            // nothing but errors from the write.
            FAIL() << "write to " << target.toStdString() << " was not refused";
        } catch (const PlatformError& error) {
            // The whole text is compared, so the message must give the path just as the caller
            // passed it, not a resolved or temporary one.
            EXPECT_EQ(error.message(), target + u" に書き込めません"_s);
        }
        EXPECT_EQ(unit::readFile(target), before);
    }
};

TEST_F(ProfileFileOnDisk, MissingFileOrFolderReadsAsAbsent) {
    EXPECT_EQ(readString(path(), "Win", "Width"), std::nullopt);
    EXPECT_EQ(readString(path(u"no/such.ini"_s), "Win", "Width"), std::nullopt);
    // A folder in the file's place exists but has no contents to read, and must count as absent
    // too.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.ini"_s));
    EXPECT_EQ(readString(path(u"folder.ini"_s), "Win", "Width"), std::nullopt);
    EXPECT_EQ(readString(QString(), "Win", "Width"), std::nullopt);
}

TEST_F(ProfileFileOnDisk, WritesCreateThenEditInPlaceKeepingForeignBytes) {
    writeString(path(), "Win", "Width", "640");
    EXPECT_EQ(unit::readFile(path()), "[Win]\r\nWidth=640\r\n");

    // Holds bytes outside ASCII, mixed line ends, a quoted value and a line without "=". Going
    // through a text encoding could change such bytes, so the contents have to be handled as raw
    // bytes.
    const QByteArray foreign(
        "\xEF\xBB\xBF; \x93\xFA\x96\x7B\r\n[Other]\nx = 'y'\r\n[Win]\r\n"
        "Width=640\r\nnoise\tline\r\n\r\n");
    unit::writeFile(path(), foreign);
    // Height lands directly after Width, ahead of the "noise" line, because a line without "="
    // does not count as a key line.
    writeString(path(), "Win", "Height", "480");
    writeString(path(), "Option", "FBold", "1");
    // Matches [Win] and Width in spite of the different case, and must change the value without
    // taking over the caller's spelling.
    writeString(path(), "WIN", "width", "800");
    EXPECT_EQ(unit::readFile(path()),
              "\xEF\xBB\xBF; \x93\xFA\x96\x7B\r\n[Other]\nx = 'y'\r\n[Win]\r\n"
              "Width=800\r\nHeight=480\r\nnoise\tline\r\n\r\n[Option]\r\nFBold=1\r\n");
    EXPECT_EQ(readString(path(), "win", "HEIGHT"), "480");
    EXPECT_EQ(entries(), QStringList{u"fudena.ini"_s}) << "no temporary file left behind";
}

TEST_F(ProfileFileOnDisk, ReadOnlyFileIsRefusedEvenForPrivilegedUser) {
    unit::writeFile(path(), "[Win]\r\nWidth=400\r\n");
    // Mode 0444, and on Windows the read-only attribute.
    ASSERT_TRUE(QFile::setPermissions(
        path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // On POSIX systems a privileged user can open a file for writing whatever its mode says, so
    // the refusal must come from looking at the permissions, not from a failed open.
    expectRefused(path());
    // The write must not have cleared the read-only state on its way.
    EXPECT_EQ(QFileInfo(path()).permissions() & QFileDevice::WriteOwner, 0);
}

TEST_F(ProfileFileOnDisk, RefusedWriteOfSeveralKeysLeavesTheOldFileWhole) {
    const QByteArray before = "[Win]\r\nWidth=400\r\n";
    unit::writeFile(path(), before);
    const std::vector<ProfileFile::Entry> keys = {
        {"Win", "Width", "640"}, {"Win", "Height", "480"}, {"Option", "FBold", "1"}};

    // One key that cannot be stored stops them all before the file is opened.
    std::vector<ProfileFile::Entry> oneBad = keys;
    // The reader splits a line at its first "=", so this entry would come back as key "Bad" with
    // the value "Key=1". It stands last to show that the good keys before it are not written
    // first.
    oneBad.push_back({"Option", "Bad=Key", "1"});
    EXPECT_THROW(ProfileFile::writeStrings(path(), oneBad), std::invalid_argument);
    EXPECT_EQ(unit::readFile(path()), before);

    ASSERT_TRUE(QFile::setPermissions(
        path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    try {
        // These entries can all be stored, so this time the file is what refuses, and the error is
        // a PlatformError instead of std::invalid_argument.
        ProfileFile::writeStrings(path(), keys);
        FAIL() << "write to a read-only file was not refused";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), path() + u" に書き込めません"_s);
    }
    EXPECT_EQ(unit::readFile(path()), before) << "not one of the keys reached the file";
    EXPECT_EQ(entries(), QStringList{u"fudena.ini"_s}) << "no temporary file left behind";
}

TEST_F(ProfileFileOnDisk, UnwritablePlacesAreRefused) {
    // Missing parent folders are not created by a write.
    expectRefused(path(u"no/such/folder/fudena.ini"_s));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.ini"_s));
    expectRefused(path(u"folder.ini"_s));
    unit::writeFile(path(u"plain"_s), "x");
    // Here a plain file stands where the path needs a folder.
    expectRefused(path(u"plain/fudena.ini"_s));
    EXPECT_THROW(writeString(QString(), "Win", "W", "1"), PlatformError);
}

TEST_F(ProfileFileOnDisk, ImmutableFileOrFolderIsRefusedWithoutLeftovers) {
    unit::writeFile(path(), "[Win]\r\nWidth=400\r\n");
    {
        // An immutable file resists even a privileged user, which mode bits do not. Where the
        // attribute cannot be set, the test is skipped rather than passed.
        unit::Immutable sealed(path());
        if (!sealed) {
            GTEST_SKIP() << "the immutable attribute is not available here";
        }
        expectRefused(path());
        // Lifted by hand and checked, since the next block needs the file without the attribute,
        // and a sealed file could not be deleted with its folder.
        ASSERT_TRUE(sealed.lift());
    }
    {
        // With the folder sealed, the file inside could still be changed in place, but no name can
        // be added, renamed or removed. The refusal for the existing file therefore shows that a
        // write replaces the file instead of overwriting it.
        unit::Immutable sealed(m_dir.path());
        if (!sealed) {
            GTEST_SKIP() << "the immutable attribute on a folder is not available here";
        }
        expectRefused(path());
        expectRefused(path(u"new.ini"_s));
        ASSERT_TRUE(sealed.lift());
    }
    // Checked after the attribute is lifted: neither a temporary file nor new.ini may be there.
    EXPECT_EQ(entries(), QStringList{u"fudena.ini"_s});
}

TEST_F(ProfileFileOnDisk, ReplacementKeepsPermissionsAndWritesThroughLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "modes and symbolic links: POSIX only";
#else
    unit::writeFile(path(u"real.ini"_s), "[Win]\r\nWidth=400\r\n");
    // 0640 is neither the 0600 usual for temporary files nor the 0644 that a new file gets under
    // the common umask of 022, so the check below does not pass by chance.
    ASSERT_EQ(::chmod(QFile::encodeName(path(u"real.ini"_s)).constData(), 0640), 0);
    // A relative target counts from the link's own folder, not from the current directory, and the
    // write must resolve it that way.
    ASSERT_TRUE(QFile::link(u"real.ini"_s, path()));  // relative, as users make them

    writeString(path(), "Win", "Width", "640");

    // Renaming a new file onto the link's name would turn the link into a plain file and leave
    // real.ini with the old width.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(unit::readFile(path(u"real.ini"_s)), "[Win]\r\nWidth=640\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(u"real.ini"_s)).constData(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permission bits with set-uid,
    // set-gid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The link's target does not exist yet. The write must create later.ini where the link points
    // and leave the link itself alone.
    ASSERT_TRUE(QFile::link(path(u"later.ini"_s), path(u"dangling.ini"_s)));
    writeString(path(u"dangling.ini"_s), "Win", "W", "1");
    EXPECT_TRUE(QFileInfo(path(u"dangling.ini"_s)).isSymLink());
    EXPECT_EQ(unit::readFile(path(u"later.ini"_s)), "[Win]\r\nW=1\r\n");
#endif
}

TEST_F(ProfileFileOnDisk, UnstorableArgumentsAreRejectedBeforeTouchingTheFile) {
    // Each entry would be misread later. The line break in the first value would add a section
    // "[X]", a "=" would end the key early, a "]" would end the section name, and a leading ";"
    // would turn the line into a comment. Blanks and vertical tabs at either end of a name are
    // dropped on reading, so such a name would not be found again.
    for (const auto& [section, key, value] :
         {std::tuple{"Win", "W", "1\r\n[X]"}, std::tuple{"Win", "W=", "1"},
          std::tuple{"Win]", "W", "1"}, std::tuple{"Win", ";W", "1"}, std::tuple{"Win", "", "1"},
          std::tuple{"", "W", "1"}, std::tuple{"Win", " W", "1"}, std::tuple{"Win", "W\v", "1"},
          std::tuple{"Win\v", "W", "1"}}) {
        EXPECT_THROW(writeString(path(), section, key, value), std::invalid_argument)
            << section << "/" << key << "/" << value;
    }
    // The file did not exist before the loop, so its absence proves that the arguments are checked
    // before anything is created.
    EXPECT_FALSE(QFileInfo::exists(path()));
}

// Hand-edited or damaged files: whatever is in them, reads end, writes land and read back.
TEST_F(ProfileFileOnDisk, SurvivesGarbageNulsAndHugeLines) {
    std::vector<QByteArray> samples;
    // The seed is fixed and the generator's output is defined by the standard, so a failing sample
    // comes back on every run.
    std::mt19937 random(20240601);
    for (int i = 0; i < 20; ++i) {
        // Sizes run from 4096 to 5939 bytes (4096 + 19 * 97), so the samples end at different
        // offsets.
        QByteArray garbage(4096 + i * 97, Qt::Uninitialized);
        // Bias toward the bytes the parser cares about so that the structure gets exercised.
        const char special[] = {'[', ']', '=', ';', '\r', '\n', ' ', '\0', '"', 'W', 'i', 'n'};
        for (char& c : garbage) {
            const unsigned r = random();
            // The lowest bit decides: about half the bytes come from the 12 special ones, picked
            // by the bits above it, and the rest are arbitrary values from bits 8 to 15.
            c = (r & 1) ? special[(r >> 1) % sizeof special] : char(r >> 8);
        }
        samples.push_back(garbage);
    }
    const QByteArray huge(10 * 1024 * 1024, 'w');
    // Width has a value of 10 MiB to be replaced, and [Option] holds one huge line without "=" or
    // line end, so FBold must go in between the header and that line.
    samples.push_back("[Win]\r\nWidth=" + QByteArray(10 * 1024 * 1024, '7') + "\r\n[Option]\r\n" +
                      huge);
    // A single line with a key and a value of 10 MiB each, which does not match Width and has no
    // line end, so the new key needs a CRLF before it.
    samples.push_back("[Win]\r\n" + huge + '=' + huge);
    // An unclosed header still opens a section, here one with a name of 10 MiB, so [Win] has to be
    // added after it.
    samples.push_back('[' + huge);
    samples.push_back(QByteArray(10 * 1024 * 1024, '\0'));

    for (const QByteArray& sample : samples) {
        unit::writeFile(path(), sample);
        (void)readString(path(), "Win", "Width");
        writeString(path(), "Win", "Width", "640");
        writeString(path(), "Option", "FBold", "1");
        // Both values are read after both writes, so the second write must also have left the
        // first key intact.
        EXPECT_EQ(readString(path(), "Win", "Width"), "640");
        EXPECT_EQ(readString(path(), "Option", "FBold"), "1");
    }
}

}  // namespace
}  // namespace fudena
