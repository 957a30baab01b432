// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The main window driven as a user drives it: bold switch, readme, New, strokes, resizes.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/tform1.h"
#include "platform/core/pagebitmap.h"
#include "platform/widgets/shell.h"
#include "tests/common/pixels.h"
#include "tests/gui/gui_support.h"

using testpixels::countBlack;

// Drives a real TForm1 with synthetic mouse and key events and checks the outcome through its
// menus, tool bar, brush, page bitmap and paint box. Qt Test calls init() and cleanup() around
// every test row, so each row starts with a newly shown window, an empty list of opened files and
// the temporary folder entered. Files handed to the shell are recorded in m_shell instead of being
// opened. A test that needs something in place before the window is built drops the one from
// init() and calls makeWindow() again. stroke() supplies the ink that the drawing tests count and
// compare.
class TestTForm1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheDesignedCommands();
    void boldSwitchStaysInStep_data();
    void boldSwitchStaysInStep();
    void readmeDependsOnTheCurrentDirectoryOnly_data();
    void readmeDependsOnTheCurrentDirectoryOnly();
    void strokeDrawsOnBothTargetsAndNewClearsThem();
    void pageFollowsTheDrawingArea();

private:
    std::unique_ptr<TForm1> makeWindow();
    void stroke(TForm1& form, QPoint from, QPoint to, int steps, int tail);

    testfiles::TempFolder m_dir;
    gui::FakeShell m_shell;
    gui::StandIn<fudena::ShellOpenCall> m_shellStandIn = fudena::shell().replace(m_shell.standIn());
    std::unique_ptr<TForm1> m_form;
};

void TestTForm1::init() {
    QVERIFY2(m_dir.enter(), qPrintable(m_dir.errorString()));
    m_shell.opened.clear();
    m_form = makeWindow();
}

void TestTForm1::cleanup() {
    m_form.reset();
    // m_dir is shared by all rows, so a file left here would be found by the next row's window.
    // Removing a file that does not exist just returns false.
    QFile::remove(m_dir.filePath(QStringLiteral("readme.txt")));
    m_dir.leave();
}

// Waits for exposure because the tests send events straight after. A null result means the window
// was not exposed in time.
std::unique_ptr<TForm1> TestTForm1::makeWindow() {
    auto form = std::make_unique<TForm1>(fudena::findAppPaths());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

void TestTForm1::stroke(TForm1& form, QPoint from, QPoint to, int steps, int tail) {
    QWidget* box = form.paintBox();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, from);
    // One move's distance, rounded to whole pixels: (30,60) to (230,60) in 20 steps gives (10,0).
    // Choose distances that divide evenly, or the stroke ends beside the point asked for. steps
    // must not be 0.
    const QPoint step = (to - from) / steps;
    QPoint p = from;
    for (int i = 0; i < steps; ++i) {
        p += step;
        QTest::mouseMove(box, p);
    }
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, p);
    // The brush thins out by moves made after the release, so the tail goes on in the same
    // direction with no button held. From the normal cap of 15 the widths run 15, 12, 9, 6, 4, 2
    // and then nothing, so a tail of 8 is enough.
    for (int i = 0; i < tail; ++i) {
        p += step;
        QTest::mouseMove(box, p);
    }
}

void TestTForm1::startsWithTheDesignedCommands() {
    TForm1& form = *m_form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Fudena"));
    // Each menu as the user reads it, item by item: caption, then its keys; "-" a separator.
    const auto itemsOf = [](const QMenu& menu) {
        QStringList items;
        for (const QAction* a : menu.actions())
            items << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + u' ' + a->shortcut().toString());
        return items;
    };
    // Caption and keys are joined by a space, so an item without a shortcut ends in one, as
    // "終了(&X) " does.
    const QList<QPair<QString, QStringList>> menus = {
        {"ファイル(&F)", {"新規作成(&N) Ctrl+N", "保存(&S)... Ctrl+S", "-", "終了(&X) "}},
        {"録画(&C)", {"録画(&R) Ctrl+R", "再生(&P) Ctrl+P", "停止(&H) Ctrl+H"}},
        {"オプション(&O)", {"太字(&B) Ctrl+B", "-", "設定(&P)... "}},
        {"ヘルプ(&H)", {"&Readme F1", "-", "バージョン情報(&A)... "}},
    };
    QStringList titles;
    for (const QAction* menu : form.menuBar()->actions())
        titles << menu->text();
    // The parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE(titles, (QStringList{"ファイル(&F)", "録画(&C)", "オプション(&O)", "ヘルプ(&H)"}));
    for (const auto& [title, items] : menus) {
        const QMenu* menu = gui::menuOf(form, title);
        QVERIFY2(menu != nullptr, qPrintable(title));
        QCOMPARE(itemsOf(*menu), items);
    }

    // The pop-up menu has one item of its own, without the Option menu's Ctrl+B.
    QMenu* popup = gui::openPopupMenu(*form.paintBox(), QPoint(40, 40));
    QVERIFY(popup != nullptr);
    QCOMPARE(itemsOf(*popup), QStringList{"太字(&B) "});
    QVERIFY(popup->actions().value(0)->isCheckable());
    // Two distinct actions: if the menus shared one, the pop-up item would carry the Ctrl+B
    // shortcut too.
    QVERIFY(popup->actions().value(0) != gui::menuItem(form, "オプション(&O)", "太字(&B)"));
    gui::closeMenu(*popup);
    QTRY_VERIFY(!popup->isVisible());

    auto* toolBar = form.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar != nullptr);
    QCOMPARE(toolBar->height(), 29);
    QStringList hints;
    for (QAction* a : toolBar->actions()) {
        if (a->isSeparator())
            continue;
        hints << a->toolTip();
        // actualSize() may return less than asked for but not more, so this fails for an icon
        // smaller than 16 x 16.
        QCOMPARE(a->icon().actualSize(QSize(16, 16)), QSize(16, 16));
        QCOMPARE(toolBar->widgetForAction(a)->size(), QSize(23, 22));
    }
    QCOMPARE(hints, (QStringList{"新規作成(Ctrl+N)", "保存(Ctrl+S)", "太字(Ctrl+B)", "設定",
                                 "録画(Ctrl+R)", "再生(Ctrl+P)", "停止(Ctrl+H)"}));
    // The drawing area fills what the menu bar and tool bar leave, and the page matches it.
    QCOMPARE(form.paintBox()->y() + form.paintBox()->height(), form.height());
    QCOMPARE(QSize(form.page()->width(), form.page()->height()), form.paintBox()->size());
    QCOMPARE(countBlack(form.page()->image()), 0);
}

void TestTForm1::boldSwitchStaysInStep_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu item") << "menu";
    QTest::newRow("pop-up item") << "popup";
    QTest::newRow("tool button click") << "button";
    QTest::newRow("Ctrl+B") << "key";
}

void TestTForm1::boldSwitchStaysInStep() {
    QFETCH(QString, how);
    TForm1& form = *m_form;
    const QString option = QStringLiteral("オプション(&O)");
    const QString bold = QStringLiteral("太字(&B)");
    QToolButton* boldButton = gui::toolButton(form, QStringLiteral("太字(Ctrl+B)"));
    QWidget* area = form.paintBox();

    // Three rounds switch the state there, back and there again, so a command that can merely set
    // or merely clear it fails.
    for (int round = 1; round <= 3; ++round) {
        const bool before = form.brush().bold();
        if (how == "menu") {
            QMenu* menu = gui::openMenu(form, option);
            QVERIFY(menu != nullptr);
            gui::chooseItem(*menu, bold);
        } else if (how == "popup") {
            QMenu* popup = gui::openPopupMenu(*area, QPoint(30 * round, 40));
            QVERIFY(popup != nullptr);
            gui::chooseItem(*popup, bold);
        } else if (how == "button") {
            QTest::mouseClick(boldButton, Qt::LeftButton);
        } else {
            QTest::keyClick(&form, Qt::Key_B, Qt::ControlModifier);
        }
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);  // a chosen item closes its menu
        QCOMPARE(form.brush().bold(), !before);                     // changed exactly once
        QCOMPARE(boldButton->isChecked(), form.brush().bold());

        // Opening either menu shows the same state, whatever its check mark held before.
        QAction* menuItem = gui::menuItem(form, option, bold);
        // Sets the check mark wrong on purpose, so the comparison below passes only if opening the
        // menu refreshes it from the brush.
        menuItem->setChecked(!form.brush().bold());
        QMenu* menu = gui::openMenu(form, option);
        QVERIFY(menu != nullptr);
        QCOMPARE(menuItem->isChecked(), form.brush().bold());
        gui::closeMenu(*menu);

        QMenu* popup = gui::openPopupMenu(*area, QPoint(20, 20 * round));
        QVERIFY(popup != nullptr);
        QCOMPARE(gui::itemOf(*popup, bold)->isChecked(), form.brush().bold());
        gui::closeMenu(*popup);
        // An open pop-up takes the mouse input, so the next round must not start before it has
        // gone.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
}

void TestTForm1::readmeDependsOnTheCurrentDirectoryOnly_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nowhere") << "" << false;
    QTest::newRow("current directory") << "cwd" << true;
    QTest::newRow("beside the executable") << "exe" << true;
    QTest::newRow("a folder of that name") << "folder" << false;
}

void TestTForm1::readmeDependsOnTheCurrentDirectoryOnly() {
    QFETCH(QString, where);
    QFETCH(bool, enabled);
    // The window from init() was built before this row's readme.txt existed, so it is replaced
    // once the file or folder is in place.
    m_form.reset();
    QString made;
    if (where == "cwd" || where == "exe") {
        made = (where == "cwd" ? m_dir.path() : QCoreApplication::applicationDirPath()) +
               QStringLiteral("/readme.txt");
        // Opening for writing creates an empty file, and its existence is all this test needs. It
        // is closed at the end of this block, before the window is built.
        QFile file(made);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (where == "folder") {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("readme.txt")));
        made = m_dir.filePath(QStringLiteral("readme.txt"));
    }
    m_form = makeWindow();
    QVERIFY(m_form);
    QAction* readme = gui::menuItem(*m_form, "ヘルプ(&H)", "&Readme");
    QCOMPARE(readme->isEnabled(), enabled);

    QTest::keyClick(m_form.get(), Qt::Key_F1);
    if (enabled) {
        // The expected path uses currentPath() rather than m_dir.path(), because the two can spell
        // one folder differently, for instance when a symbolic link is on the way.
        QCOMPARE(m_shell.opened,
                 QStringList{where == "exe" ? made
                                            : QDir::currentPath() + QStringLiteral("/readme.txt")});
    } else {
        QVERIFY(m_shell.opened.isEmpty());  // a disabled item's shortcut does nothing
    }
    // QFile::remove() does not delete folders, so that row needs its own branch. The file beside
    // the executable lies outside m_dir, where cleanup() does not reach.
    if (where == "folder") {
        QDir(made).removeRecursively();
    } else if (!made.isEmpty()) {
        QFile::remove(made);
    }
}

void TestTForm1::strokeDrawsOnBothTargetsAndNewClearsThem() {
    TForm1& form = *m_form;
    // Twenty moves of 10 pixels reach x = 230, and the 8 of the tail end at x = 310. The brush is
    // at its cap well before the release.
    stroke(form, QPoint(30, 60), QPoint(230, 60), 20, 8);
    QCOMPARE(form.brush().width(), 0);  // tapered out
    QVERIFY(!form.brush().down());
    QVERIFY(countBlack(form.page()->image()) > 200);
    QCOMPARE(form.paintBox()->surface(), form.page()->image());

    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(countBlack(form.page()->image()), 0);
    QCOMPARE(countBlack(form.paintBox()->surface()), 0);

    stroke(form, QPoint(30, 90), QPoint(230, 90), 20, 8);
    QVERIFY(countBlack(form.page()->image()) > 0);
    gui::clickToolButton(form, QStringLiteral("新規作成(Ctrl+N)"));
    QCOMPARE(countBlack(form.page()->image()), 0);
    QCOMPARE(countBlack(form.paintBox()->surface()), 0);
}

void TestTForm1::pageFollowsTheDrawingArea() {
    TForm1& form = *m_form;
    // Steps of 17 pixels put the release at x = 350 and the end of the tail at x = 486, so the
    // later shrink to a width of 200 has to cut through the ink.
    stroke(form, QPoint(10, 40), QPoint(350, 40), 20, 8);
    const int inked = countBlack(form.page()->image());
    QVERIFY(inked > 0);

    form.resize(form.width() + 100, form.height() + 50);
    // Lets pending resize and layout events arrive before the sizes are compared.
    QCoreApplication::processEvents();
    QCOMPARE(QSize(form.page()->width(), form.page()->height()), form.paintBox()->size());
    QCOMPARE(countBlack(form.page()->image()), inked);  // growing keeps the picture

    form.resize(200, form.height());
    QCoreApplication::processEvents();
    QCOMPARE(QSize(form.page()->width(), form.page()->height()), form.paintBox()->size());
    const int cut = countBlack(form.page()->image());
    QVERIFY(cut < inked);
    form.resize(500, form.height());
    QCoreApplication::processEvents();
    QCOMPARE(countBlack(form.page()->image()), cut);  // what the shrink cut off stays gone

    // Whatever the window system asks to be repainted comes from the page.
    form.paintBox()->repaint();
    // repaint() paints before it returns, so the surface can be compared without running the event
    // loop.
    QCOMPARE(form.paintBox()->surface(), form.page()->image());
}

// Creates the QApplication before the test object, so the members above are built with it in
// place. The .moc include that follows is needed because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_MAIN(TestTForm1)
#include "test_tform1.moc"
