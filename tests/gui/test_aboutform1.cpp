// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The about dialog as the About command shows it and as a user meets it: where it appears, what
// it says, how it closes and what its link asks of the desktop. Its controls are found by what
// they show, so that the test follows the user rather than the form's layout.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/tform1.h"
#include "dialogs/taboutform1.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/windowbounds.h"
#include "tests/gui/gui_support.h"

namespace {

// The dialog as the user meets it: found by what it shows, not by how its form names things.
QList<QLabel*> visibleLabels() {
    QList<QLabel*> shown;
    if (AboutForm1 != nullptr) {
        for (QLabel* label : AboutForm1->findChildren<QLabel*>())
            if (label->isVisibleTo(AboutForm1))
                shown << label;
    }
    return shown;
}

QLabel* labelShowing(const QString& text) {
    for (QLabel* label : visibleLabels())
        if (label->text() == text)
            return label;
    return nullptr;
}

QPushButton* okButton() {
    const auto buttons =
        AboutForm1 != nullptr ? AboutForm1->findChildren<QPushButton*>() : QList<QPushButton*>();
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

// A control as a failure names it: what it shows and where.
QString describe(const QWidget* widget) {
    QString shows;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        shows = label->pixmap().isNull() ? label->text() : QStringLiteral("(picture)");
    else if (const auto* button = qobject_cast<const QPushButton*>(widget))
        shows = button->text();
    const QRect r = widget->geometry();
    return QStringLiteral("\"%1\" at %2,%3 %4x%5")
        .arg(shows)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

const QString kSite = QStringLiteral(FUDENA_SITE_URL);

}  // namespace

class TestAboutForm1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensBesideTheMainWindow_data();
    void opensBesideTheMainWindow();
    void showsTheNameVersionIconCopyrightAndLink();
    void closesAndIsReleased_data();
    void closesAndIsReleased();
    void theLinkOpensThePageAndKeepsTheDialog();

private:
    // Runs the About command; `whileShown` acts on the dialog from inside its modal loop and
    // closes it. Whatever it leaves open is closed, so a failed check never hangs the test.
    void about(const std::function<void()>& whileShown);

    gui::FakeShell m_shell;
    gui::StandIn<fudena::ShellOpenCall> m_shellStandIn = fudena::shell().replace(m_shell.standIn());
    std::unique_ptr<TForm1> m_form;
    QPointer<TAboutForm1> m_shown;
};

void TestAboutForm1::init() {
    m_shell.opened.clear();
    m_shell.owners.clear();
    m_form = std::make_unique<TForm1>(fudena::findAppPaths());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestAboutForm1::cleanup() {
    m_form.reset();
}

void TestAboutForm1::about(const std::function<void()>& whileShown) {
    m_shown = nullptr;
    gui::withModalDialog(
        [this] { gui::menuItem(*m_form, "ヘルプ(&H)", "バージョン情報(&A)...")->trigger(); },
        [this, &whileShown](QDialog&) {
            m_shown = AboutForm1;
            QVERIFY2(m_shown != nullptr, "the About command showed another dialog");
            whileShown();
        });
}

void TestAboutForm1::opensBesideTheMainWindow_data() {
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximized") << true;
}

void TestAboutForm1::opensBesideTheMainWindow() {
    QFETCH(bool, maximized);
    fudena::setOuterBounds(*m_form, QRect(70, 60, 400, 300));
    QTRY_COMPARE(fudena::outerBounds(*m_form), QRect(70, 60, 400, 300));
    QPoint expected(120, 160);
    if (maximized) {
        m_form->showMaximized();
        QTRY_VERIFY(m_form->isMaximized());
        QTRY_VERIFY(fudena::outerBounds(*m_form).topLeft() != QPoint(70, 60));
        expected = fudena::outerBounds(*m_form).topLeft() + QPoint(50, 100);
    }

    QPoint corner;
    about([&] {
        corner = fudena::outerBounds(*AboutForm1).topLeft();
        QTest::keyClick(AboutForm1, Qt::Key_Escape);
    });
    QCOMPARE(corner, expected);
}

void TestAboutForm1::showsTheNameVersionIconCopyrightAndLink() {
    about([] {
        QCOMPARE(AboutForm1->windowTitle(), QStringLiteral("Fudenaのバージョン情報"));

        // Exactly these lines of text and the program's icon, each whole and readable: inside
        // the dialog, as wide as its text needs, and clear of every other line and the button.
        QStringList texts;
        QList<QWidget*> placed;
        QLabel* icon = nullptr;
        for (QLabel* label : visibleLabels()) {
            if (!label->pixmap().isNull()) {
                QVERIFY2(icon == nullptr, "more than one picture");
                icon = label;
                continue;
            }
            texts << label->text();
            QVERIFY2(label->width() >= label->sizeHint().width() &&
                         label->height() >= label->fontMetrics().height(),
                     qPrintable(QStringLiteral("cut short: ") + describe(label)));
            placed << label;
        }
        texts.sort();
        QStringList expected = {QStringLiteral("Fudena"), QStringLiteral("ver " FUDENA_VERSION),
                                QStringLiteral("© " FUDENA_COPYRIGHT_HOLDER), kSite};
        expected.sort();
        QCOMPARE(texts, expected);

        QVERIFY(icon != nullptr);
        QCOMPARE(
            icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(QStringLiteral(":/images/fudena.png")).convertToFormat(QImage::Format_ARGB32));

        QPushButton* ok = okButton();
        QVERIFY2(ok != nullptr, "not exactly one button");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        placed << ok << icon;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            QVERIFY2(AboutForm1->rect().contains(placed[i]->geometry()),
                     qPrintable(QStringLiteral("outside the dialog: ") + describe(placed[i])));
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed[i]->geometry().intersects(placed[j]->geometry()),
                         qPrintable(describe(placed[i]) + QStringLiteral(" overlaps ") +
                                    describe(placed[j])));
        }

        // The address reads as a link, and only it: underlined, with the pointing hand over it.
        for (QLabel* label : visibleLabels()) {
            const bool isLink = label->text() == kSite;
            QCOMPARE(label->font().underline(), isLink);
            if (isLink)
                QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }
    });
}

void TestAboutForm1::closesAndIsReleased_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << QStringLiteral("Return");
    QTest::newRow("keypad Enter") << QStringLiteral("Enter");
    QTest::newRow("Esc") << QStringLiteral("Escape");
    QTest::newRow("OK") << QStringLiteral("OK");
    QTest::newRow("close box") << QStringLiteral("close");
}

void TestAboutForm1::closesAndIsReleased() {
    QFETCH(QString, how);
    bool closed = false;
    about([&] {
        QWidget* focus = AboutForm1->focusWidget();
        QVERIFY(okButton() != nullptr);
        QCOMPARE(focus, okButton());
        if (how == QLatin1String("Return"))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(focus, Qt::Key_Escape);
        else if (how == QLatin1String("OK"))
            QTest::mouseClick(okButton(), Qt::LeftButton);
        else
            AboutForm1->close();
        closed = !AboutForm1->isVisible();
    });
    QVERIFY(closed);
    QVERIFY(AboutForm1 == nullptr);
    QVERIFY(m_shown.isNull());  // released, not just hidden
    QVERIFY(m_form->isEnabled());
}

void TestAboutForm1::theLinkOpensThePageAndKeepsTheDialog() {
    const QString page = kSite + QStringLiteral("index.html");
    bool open = false;
    about([&] {
        QLabel* link = labelShowing(kSite);
        QVERIFY2(link != nullptr, "no line shows the address");
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(link, Qt::LeftButton);  // and again
        // A right click, or a press dragged off the link, is no click.
        QTest::mouseClick(link, Qt::RightButton);
        QTest::mousePress(link, Qt::LeftButton);
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 5, 2));
        QCOMPARE(m_shell.opened, QStringList({page, page}));
        QCOMPARE(m_shell.owners, QList<QWidget*>({AboutForm1, AboutForm1}));
        open = AboutForm1->isVisible();
    });
    QVERIFY(open);
}

QTEST_MAIN(TestAboutForm1)
#include "test_aboutform1.moc"
