// The settings file beside the real executable: read at start, written with CR LF at Quit.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_support.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class Settings : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_x = new e2e::XServer; }
    static void TearDownTestSuite() {
        delete s_x;
        s_x = nullptr;
    }
    static void quit(e2e::App& app) {
        app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
        ASSERT_TRUE(app.waitForExit());
    }
    static e2e::XServer* s_x;
};
e2e::XServer* Settings::s_x = nullptr;

TEST_F(Settings, NoFileGivesTheDefaultsAndQuitWritesThem) {
    e2e::App app(*s_x);
    EXPECT_EQ(app.geometry(), QRect(100, 20, 400, 500));
    EXPECT_FALSE(QFile::exists(app.settingsPath()));  // start-up never writes
    quit(app);
    EXPECT_EQ(readAll(app.settingsPath()),
              QByteArray("[Win]\r\nWidth=400\r\nHeight=500\r\nTop=20\r\nLeft=100\r\nWinState=0\r\n"
                         "[Option]\r\nFBold=0\r\n"));
}

TEST_F(Settings, StoredBoundsComeBackAndForeignLinesSurvive) {
    e2e::App app(*s_x, QByteArray("; mine\n[Win]\nWidth=520\nHeight=430\nTop=60\nLeft=70\n"
                                  "[Other]\nkeep=me\n[Option]\nFBold=1\nWinWidth=1000\n"));
    EXPECT_EQ(app.geometry(), QRect(70, 60, 520, 430));
    app.key(QStringLiteral("ctrl+b"));  // bold off again
    quit(app);
    EXPECT_EQ(readAll(app.settingsPath()),
              QByteArray("; mine\n[Win]\nWidth=520\nHeight=430\nTop=60\nLeft=70\nWinState=0\r\n"
                         "[Other]\nkeep=me\n[Option]\nFBold=0\nWinWidth=1000\n"));
}

}  // namespace
