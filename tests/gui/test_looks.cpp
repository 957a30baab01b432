// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// What the user sees of the main window and the dialogs: the tool bar's colour and labels that
// fit their text in the stand-in face.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

#include "app/tform1.h"
#include "tests/gui/gui_support.h"

class TestLooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void toolBarIsButtonFaceUnderItsTopEdge();
    void settingLabelsTakeTheWidthOfTheirText();

private:
    // Runs the check on the settings dialog as the Preferences command shows it.

    testfiles::TempFolder m_dir;
};

void TestLooks::initTestCase() {
    QVERIFY2(m_dir.enter(), qPrintable(m_dir.errorString()));
}

void TestLooks::toolBarIsButtonFaceUnderItsTopEdge() {
    TForm1 form(fudena::findAppPaths());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(bar != nullptr);
    const QImage shot = form.grab().toImage();
    // Right of the last button nothing covers the bar itself.
    const QPoint origin = bar->mapTo(&form, QPoint(0, 0));
    const int x = origin.x() + bar->width() - 10;
    const QColor face = bar->palette().color(QPalette::Button);
    QVERIFY2(face != QColor(Qt::white), "the style's button face is white: nothing to tell");
    QCOMPARE(QColor(shot.pixel(x, origin.y())).name(), bar->palette().color(QPalette::Mid).name());
    for (int y = origin.y() + 1; y < origin.y() + bar->height(); ++y)
        QCOMPARE(QColor(shot.pixel(x, y)).name(), face.name());
}

void TestLooks::settingLabelsTakeTheWidthOfTheirText() {
    TForm1 form(fudena::findAppPaths());
    gui::withModalDialog(
        [&] { gui::menuItem(form, "オプション(&O)", "設定(&P)...")->trigger(); },
        [](QDialog& dialog) {
            // Each label and the field it names, which must not cover the label's end.
            const std::pair<const char*, const char*> pairs[] = {{"Label1", "JpegEdit1"},
                                                                 {"Label2", "WinWidthSpinEdit1"},
                                                                 {"Label3", "WinHeightSpinEdit1"}};
            for (const auto& [labelName, fieldName] : pairs) {
                auto* label = dialog.findChild<QLabel*>(QLatin1String(labelName));
                auto* field = dialog.findChild<QWidget*>(QLatin1String(fieldName));
                QVERIFY(label != nullptr && field != nullptr);
                const int text = label->fontMetrics().horizontalAdvance(label->text());
                const QString where =
                    QStringLiteral("%1 \"%2\" at %3, %4 wide, its text %5; %6 at %7")
                        .arg(QLatin1String(labelName), label->text())
                        .arg(label->x())
                        .arg(label->width())
                        .arg(text)
                        .arg(QLatin1String(fieldName))
                        .arg(field->x());
                QVERIFY2(label->width() >= text, qPrintable(where));
                QVERIFY2(label->x() >= 0 && label->x() + text <= field->x(), qPrintable(where));
            }
        });
}

QTEST_MAIN(TestLooks)
#include "test_looks.moc"
