// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Qt's own texts (the file dialog, the edit fields' menus) speak Japanese like the rest of the
// program, while the program's own texts stay exactly as they are.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/qttranslations.h"
#include "app/tform1.h"
#include "tests/gui/gui_support.h"

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void qtsOwnTextsAreJapanese();
    void theProgramsOwnTextsStayAsTheyAre();

private:
    // Runs the check on the settings dialog as the Preferences command shows it.

    testfiles::TempFolder m_dir;
};

void TestTranslations::initTestCase() {
    QVERIFY2(m_dir.enter(), qPrintable(m_dir.errorString()));
    QVERIFY2(fudena::installQtTranslations(), "Qt's Japanese translations are not installed");
}

void TestTranslations::qtsOwnTextsAreJapanese() {
    // The save dialog as the save command opens it.
    QFileDialog dialog;
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("名前を付けて保存"));
    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        buttons << b->text();
    QVERIFY2(buttons.contains(QStringLiteral("保存(&S)")), qPrintable(buttons.join(' ')));
    QVERIFY2(buttons.contains(QStringLiteral("キャンセル")), qPrintable(buttons.join(' ')));
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    QVERIFY2(!labels.contains(QStringLiteral("File &name:")), qPrintable(labels.join(' ')));

    // An edit field's context menu.
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    QVERIFY2(!items.filter(QStringLiteral("貼り付け")).isEmpty(), qPrintable(items.join(' ')));
}

void TestTranslations::theProgramsOwnTextsStayAsTheyAre() {
    // The default error report's button and the settings dialog's buttons are the program's.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fudena"), QStringLiteral("x"),
                    QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    TForm1 form(fudena::findAppPaths());
    gui::withModalDialog(
        [&] { gui::menuItem(form, "オプション(&O)", "設定(&P)...")->trigger(); },
        [](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("OKBtn1"))->text(),
                     QStringLiteral("OK"));
            QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn1"))->text(),
                     QStringLiteral("キャンセル"));
            QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("SetWinSizeBtn1"))->text(),
                     QStringLiteral("Set"));
        });
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
