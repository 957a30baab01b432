// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The main window's settings: what start-up takes from the file and what closing writes back.
#include <QFile>
#include <QtTest>
#include <memory>
#include <optional>

#include "app/tform1.h"
#include "platform/core/pagebitmap.h"
#include "platform/paths/apppaths.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/windowbounds.h"
#include "tests/gui/gui_support.h"

// Runs the real form against an ini file on disk and checks both directions: stored bytes to
// window state, and window state back to bytes. Each case starts without a settings file, because
// init() and cleanup() both delete it. A test seeds the file if it needs one, gets a shown form
// from open(), then compares geometry, options and the exact file contents. Error boxes are
// diverted into m_reporter, so a test can also check what was reported.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpTakesTheStoredValues_data();
    void startUpTakesTheStoredValues();
    void startsMaximizedAndRestoresToTheStoredBounds();
    void closingWritesTheBoundsOrOnlyTheMaximizedFlag();
    void aRefusedWriteKeepsTheWindowOpenAndTheFileUnchanged();

private:
    std::unique_ptr<TForm1> open();

    QString m_path;
    gui::CollectingReporter m_reporter;
    // Must stay declared after m_reporter, which its initializer uses; members are also destroyed
    // in reverse order, so the reporter outlives the replacement.
    gui::StandIn<fudena::ErrorBoxCall> m_errorBox =
        fudena::errorBox().replace(m_reporter.standIn());
};

void TestSettings::init() {
    m_path = fudena::findAppPaths().settings.file;
    // Checked before the remove below, so that init() does not delete a settings file of another
    // name.
    QVERIFY(m_path.endsWith(QStringLiteral("gui_test_settings.ini")));
    QFile::remove(m_path);
    m_reporter.texts.clear();
}

void TestSettings::cleanup() {
    // The refused-write test may stop while the file is still read-only, and Windows does not
    // delete read-only files. With no file present this call fails harmlessly.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(m_path);
}

std::unique_ptr<TForm1> TestSettings::open() {
    auto form = std::make_unique<TForm1>(fudena::findAppPaths());
    form->show();
    // QVERIFY cannot be used in a function that returns a value, so a window that never appears
    // gives null and callers check it.
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

void TestSettings::startUpTakesTheStoredValues_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("saveFType");
    QTest::addColumn<int>("quality");
    const QRect defaults(100, 20, 400, 500);
    // A null array means that no file is written at all.
    QTest::newRow("no file") << QByteArray() << defaults << false << 0 << 100;
    QTest::newRow("stored") << QByteArray(
                                   "[Win]\r\nWidth=640\r\nHeight=480\r\nTop=50\r\nLeft=70\r\n"
                                   "WinState=0\r\n[Option]\r\nFBold=1\r\nSaveFType=1\r\n"
                                   "JCompSize=75\r\n")
                            << QRect(70, 50, 640, 480) << true << 1 << 75;
    // Section and key names match in any case. 0x280 is 640 and the quoted $1E0 is 480, while abc
    // and 640px are rejected whole, leaving top 20 and left 100. FBold=2 counts as true; 7 and 250
    // arrive unclamped.
    QTest::newRow("hand-edited")
        << QByteArray(
               "; mine\n[win]\nwidth = 0x280 \nHEIGHT=\"$1E0\"\nTop=abc\nLeft=640px\n"
               "[Option]\nFBold=2\nSaveFType=7\nJCompSize=250\nWinWidth=1000\n")
        << QRect(100, 20, 640, 480) << true << 7 << 250;
    QTest::newRow("not a number") << QByteArray("[Option]\r\nFBold=true\r\nJCompSize=-\r\n")
                                  << defaults << false << 0 << 100;
    // The explicit length is needed because the data begins with a NUL, where a plain string
    // constructor would stop.
    QTest::newRow("binary garbage")
        << QByteArray("\x00\xff[Win\x00]\r\n=\xfe\n\n\r", 13) << defaults << false << 0 << 100;
}

void TestSettings::startUpTakesTheStoredValues() {
    QFETCH(QByteArray, file);
    QFETCH(QRect, bounds);
    QFETCH(bool, bold);
    QFETCH(int, saveFType);
    QFETCH(int, quality);
    if (!file.isNull())
        gui::writeFile(m_path, file);
    auto form = open();
    QVERIFY(form);
    // Retried, as the window system may apply the geometry after the window is exposed.
    QTRY_COMPARE(form->frameGeometry(), bounds);
    QVERIFY(!form->isMaximized());
    QCOMPARE(form->brush().bold(), bold);
    QCOMPARE(gui::toolButton(*form, QStringLiteral("太字(Ctrl+B)"))->isChecked(), bold);
    QCOMPARE(form->saveOptions().saveFType, saveFType);
    QCOMPARE(form->saveOptions().jpegQuality, quality);
    // Start-up never writes, nor makes a file where there was none.
    QCOMPARE(gui::readFile(m_path), file.isNull() ? std::nullopt : std::optional(file));
    QVERIFY(m_reporter.texts.isEmpty());
}

void TestSettings::startsMaximizedAndRestoresToTheStoredBounds() {
    gui::writeFile(m_path,
                   "[Win]\r\nWidth=300\r\nHeight=350\r\nTop=40\r\nLeft=60\r\nWinState=1\r\n");
    auto form = open();
    QVERIFY(form);
    QVERIFY(form->isMaximized());
    QCOMPARE(QSize(form->page()->width(), form->page()->height()), form->paintBox()->size());
    form->showNormal();
    QTRY_COMPARE(form->frameGeometry(), QRect(60, 40, 300, 350));
}

void TestSettings::closingWritesTheBoundsOrOnlyTheMaximizedFlag() {
    auto form = open();
    QVERIFY(form);
    fudena::setOuterBounds(*form, QRect(33, 44, 420, 380));
    // Without a file bold starts off, so one trigger gives FBold=1.
    gui::menuItem(*form, "オプション(&O)", "太字(&B)")->trigger();
    QVERIFY(form->close());
    QCOMPARE(gui::readFile(m_path),
             QByteArray("[Win]\r\nWidth=420\r\nHeight=380\r\nTop=44\r\nLeft=33\r\nWinState=0\r\n"
                        "[Option]\r\nFBold=1\r\n"));

    // The new form is built from the saved file before the assignment destroys the closed one.
    form = open();
    QVERIFY(form);
    QTRY_COMPARE(form->frameGeometry(), QRect(33, 44, 420, 380));
    form->showMaximized();
    QTRY_VERIFY(form->isMaximized());
    // Bold was loaded as on, so this turns it off; FBold=0 below shows that options are still
    // saved while maximized.
    gui::menuItem(*form, "オプション(&O)", "太字(&B)")->trigger();
    QVERIFY(form->close());
    // Maximized: the normal bounds of the earlier close stay.
    QCOMPARE(gui::readFile(m_path),
             QByteArray("[Win]\r\nWidth=420\r\nHeight=380\r\nTop=44\r\nLeft=33\r\nWinState=1\r\n"
                        "[Option]\r\nFBold=0\r\n"));
    QVERIFY(m_reporter.texts.isEmpty());
}

void TestSettings::aRefusedWriteKeepsTheWindowOpenAndTheFileUnchanged() {
    const QByteArray before("[Win]\r\nWidth=400\r\n");
    gui::writeFile(m_path, before);
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    auto form = open();
    QVERIFY(form);

    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(m_reporter.texts, QStringList{m_path + QStringLiteral(" に書き込めません.")});
    QCOMPARE(gui::readFile(m_path), before);

    // The same form must close once writing is possible again.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(form->close());
    QVERIFY(gui::readFile(m_path).value_or(QByteArray()).contains("FBold=0"));
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
