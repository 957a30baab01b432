// The about dialog as the About command shows it: where it appears, what it says, how it closes
// and what its link asks of the desktop.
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

template <typename T>
T* child(const char* name) {
    return AboutForm1 != nullptr ? AboutForm1->findChild<T*>(QLatin1String(name)) : nullptr;
}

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
    gui::withModalDialog([this] { m_form->action("About1")->trigger(); },
                         [this, &whileShown](QDialog&) {
                             m_shown = AboutForm1;
                             QVERIFY2(m_shown != nullptr,
                                      "the About command showed another dialog");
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
    QSize client;
    about([&] {
        corner = fudena::outerBounds(*AboutForm1).topLeft();
        client = AboutForm1->size();
        QTest::keyClick(AboutForm1, Qt::Key_Escape);
    });
    QCOMPARE(corner, expected);
    QCOMPARE(client, QSize(279, 91));
}

void TestAboutForm1::showsTheNameVersionIconCopyrightAndLink() {
    about([] {
        QCOMPARE(AboutForm1->windowTitle(), QStringLiteral("Fudenaのバージョン情報"));
        QCOMPARE(AboutForm1->minimumSize(), AboutForm1->maximumSize());  // not resizable

        auto* name = child<QLabel>("Label1");
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Fudena"));
        QCOMPARE(name->font().pixelSize(), 21);
        QVERIFY(name->font().bold());

        auto* version = child<QLabel>("Label2");
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("ver " FUDENA_VERSION));
        QCOMPARE(version->font().pixelSize(), 12);
        QVERIFY(version->font().bold());

        auto* icon = child<QLabel>("Image1");
        QVERIFY(icon);
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        QCOMPARE(
            icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(QStringLiteral(":/images/fudena.png")).convertToFormat(QImage::Format_ARGB32));

        auto* copyright = child<QLabel>("Label3");
        QVERIFY(copyright);
        QCOMPARE(copyright->text(), QStringLiteral("© " FUDENA_COPYRIGHT_HOLDER));
        QVERIFY(!copyright->font().bold());

        auto* link = child<QLabel>("Label4");
        QVERIFY(link);
        QCOMPARE(link->text(), QStringLiteral(FUDENA_SITE_URL));
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

        // Labels fit their text and stay clear of the button, whatever face stands in.
        auto* ok = child<QPushButton>("OKBtn1");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        for (QLabel* label : {name, version, copyright, link}) {
            QVERIFY2(!label->geometry().intersects(ok->geometry()), qPrintable(label->text()));
            QVERIFY2(AboutForm1->rect().contains(label->geometry()), qPrintable(label->text()));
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
        QCOMPARE(focus, child<QWidget>("OKBtn1"));
        if (how == QLatin1String("Return"))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(focus, Qt::Key_Escape);
        else if (how == QLatin1String("OK"))
            QTest::mouseClick(child<QPushButton>("OKBtn1"), Qt::LeftButton);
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
    const QString page = QStringLiteral(FUDENA_SITE_URL "index.html");
    bool open = false;
    about([&] {
        auto* link = child<QLabel>("Label4");
        QVERIFY(link);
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
