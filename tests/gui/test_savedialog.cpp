// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The save dialog keeps the typed name, whatever file-type entry the user switches to; and the
// request that the dialog of either system is given.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/widgets/tsavedialog.h"
#include "platform/widgets/tsavedialog_parts.h"
#include "tests/gui/gui_support.h"

// The request test calls a plain function and opens nothing. The other two run a TSaveDialog by
// itself, without a main window, and find the widgets of the Qt dialog by their object names.
class TestSaveDialog : public QObject {
    Q_OBJECT

private slots:
    void theRequestComesFromTheFilterAndTheRememberedName_data();
    void theRequestComesFromTheFilterAndTheRememberedName();
    void switchingTheEntryKeepsTheTypedName_data();
    void switchingTheEntryKeepsTheTypedName();
    void theFileTypeListIsReachedByItsAccessKey();
};

// The filter string alternates descriptions and patterns, separated by "|". Entries are counted
// from 1, and 0 stands for a filter without entries.
void TestSaveDialog::theRequestComesFromTheFilterAndTheRememberedName_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("entries");  // "description=pattern;pattern"
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    const QString bmp =
        QStringLiteral("ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*");
    const QStringList bmpEntries{QStringLiteral("ビットマップファイル(*.bmp)=*.BMP"),
                                 QStringLiteral("すべてのファイル(*.*)=*.*")};
    // The root is "/" on Linux, "C:/" on Windows.
    const QString folder = QDir::rootPath() + QStringLiteral("書道");
    // The remembered path is split at its last separator into the folder to open and the bare name
    // to offer.
    QTest::newRow("the remembered entry and name")
        << bmp << 2 << folder + QStringLiteral("/筆.bmp") << bmpEntries << 2 << folder
        << QStringLiteral("筆.bmp");
    // An index of 3 with two entries falls back to the first entry, not to the nearest one, which
    // would be 2.
    QTest::newRow("an index past the entries, no name yet")
        << QStringLiteral("JPEGファイル(*.jpg;*.jpeg)|*.JPG;*.JPEG|すべてのファイル(*.*)|*.*") << 3
        << QString()
        << QStringList{QStringLiteral("JPEGファイル(*.jpg;*.jpeg)=*.JPG;*.JPEG"),
                       QStringLiteral("すべてのファイル(*.*)=*.*")}
        << 1 << QString() << QString();
    QTest::newRow("index 0") << bmp << 0 << QString() << bmpEntries << 1 << QString() << QString();
    // Splitting gives three parts, and the last has no pattern to pair with. It is dropped, which
    // leaves one entry.
    QTest::newRow("a description without its pattern")
        << QStringLiteral("Bitmap|*.BMP|All") << 1 << QString()
        << QStringList{QStringLiteral("Bitmap=*.BMP")} << 1 << QString() << QString();
    // With nothing to choose from, the entry is 0 although the index asked for 1.
    QTest::newRow("no filter") << QString() << 1 << QString() << QStringList() << 0 << QString()
                               << QString();
}

void TestSaveDialog::theRequestComesFromTheFilterAndTheRememberedName() {
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QString, fileName);
    QFETCH(QStringList, entries);
    QFETCH(int, entry);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const fudena::savedialog::Request request =
        fudena::savedialog::request(filter, fileName, filterIndex);
    QStringList seen;
    // Flattening an entry to one string, such as "Bitmap=*.BMP", lets the whole list be compared
    // at once and printed readably on a mismatch.
    for (const fudena::savedialog::FilterEntry& e : request.entries)
        seen << e.description + QLatin1Char('=') + e.patterns.join(QLatin1Char(';'));
    QCOMPARE(seen, entries);
    QCOMPARE(request.entry, entry);
    QCOMPARE(request.folder, folder);
    QCOMPARE(request.name, name);
}

// `how` lists the keys to press in the type list, separated by blanks. The name with two dots
// would expose a rule that cuts at the first dot as well as one that replaces the last ending.
void TestSaveDialog::switchingTheEntryKeepsTheTypedName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    // The entries begin with "*.BMP" and "*.*": Qt would write "pic.*" and "pic.BMP". (The
    // opened list is picked from on the real server: offscreen popups close by themselves.)
    QTest::newRow("down key to all files") << "pic.bmp"
                                           << "down";
    QTest::newRow("down key, then up again") << "pic.jpg"
                                             << "down up";
    QTest::newRow("a name with two dots") << "a.b.png"
                                          << "down";
}

void TestSaveDialog::switchingTheEntryKeepsTheTypedName() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QTemporaryDir dir;
    fudena::TSaveDialog saveDialog;
    saveDialog.setFilter(
        QStringLiteral("ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*"));
    // The starting name sets the folder and differs from the typed names, so a result of "start"
    // would mean that the typing was lost.
    saveDialog.setFileName(dir.filePath(QStringLiteral("start")));

    QStringList seen;
    bool accepted = false;
    gui::withModalDialog<QFileDialog>(
        [&] { saveDialog.execute(nullptr, [&] { accepted = true; }); },
        [&](QFileDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(name != nullptr && types != nullptr);
            name->clear();
            name->setFocus();
            QTest::keyClicks(name, typed);
            // "down up" splits into two steps, and the name is recorded after each. A change that
            // the second step undid would still be noticed.
            for (const QString& step : how.split(' ')) {
                types->setFocus();
                QTest::keyClick(types, step == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Up);
                seen << name->text();
            }
            name->setFocus();
            // Return in the name field accepts the dialog, which is what runs the callback that
            // sets `accepted`.
            QTest::keyClick(name, Qt::Key_Return);
        },
        gui::Closing::BySteps);
    QVERIFY(accepted);
    for (const QString& text : seen)
        QCOMPARE(text, typed);
    // A bare name was typed, so the folder comes from the starting name. "pic.jpg" comes back as
    // typed even with the bitmap entry selected: the dialog itself adds no extension.
    QCOMPARE(saveDialog.fileName(), dir.filePath(typed));
}

void TestSaveDialog::theFileTypeListIsReachedByItsAccessKey() {
    fudena::TSaveDialog saveDialog;
    saveDialog.setFilter(
        QStringLiteral("ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*"));
    // No closing mode is given because the steps leave the dialog open; the helper closes it
    // afterwards.
    gui::withModalDialog<QFileDialog>(
        [&] { saveDialog.execute(nullptr, [] {}); },
        [&](QFileDialog& d) {
            auto* label = d.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
            auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(label != nullptr && types != nullptr);
            QCOMPARE(label->text(), QStringLiteral("ファイルの種類(&T):"));
            // Access keys work in the active window, so the test waits for activation before it
            // presses Alt+T.
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTest::keyClick(&d, Qt::Key_T, Qt::AltModifier);
            // A label cannot use the key itself; its shortcut passes the focus to its buddy
            // widget, here the type list.
            QTRY_COMPARE(QApplication::focusWidget(), types);
        });
}

QTEST_MAIN(TestSaveDialog)
#include "test_savedialog.moc"
