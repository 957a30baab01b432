// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The settings dialog over a main window: what it shows from the main window's fields and the
// settings file, what OK, Set, Cancel and the keyboard write and change, and the value rules of
// its spin edits, track bar and radio group.
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QtTest>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/tsettingform1.h"
#include "platform/paths/apppaths.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/radiogroup.h"
#include "platform/widgets/spinedit.h"
#include "platform/widgets/windowbounds.h"
#include "tests/gui/gui_support.h"

namespace {

// Looks a control up by object name in the dialog that is open now. The result is null when no
// dialog is open, and also when the named child has another type, so the helpers below are meant
// for use inside withDialog().
template <typename T>
T* control(const char* name) {
    return SettingForm1 != nullptr ? SettingForm1->findChild<T*>(QLatin1String(name)) : nullptr;
}

fudena::RadioGroup* formatGroup() {
    return control<fudena::RadioGroup>("FormatRadioGroup1");
}
QSlider* trackBar() {
    return control<QSlider>("JpegTrackBar1");
}
QLineEdit* rateEdit() {
    return control<QLineEdit>("JpegEdit1");
}
fudena::SpinEdit* widthEdit() {
    return control<fudena::SpinEdit>("WinWidthSpinEdit1");
}
fudena::SpinEdit* heightEdit() {
    return control<fudena::SpinEdit>("WinHeightSpinEdit1");
}
QPushButton* button(const char* name) {
    return control<QPushButton>(name);
}

// The label, the rate edit and the track bar: all enabled (1), all greyed (0), or mixed (-1).
int jpegControlsEnabled() {
    // The three controls are expected to change together. If, say, the track bar alone were
    // greyed, the result would be -1, which matches neither of the states the tests expect.
    const bool label = control<QWidget>("Label1")->isEnabled();
    const bool edit = rateEdit()->isEnabled();
    const bool track = trackBar()->isEnabled();
    if (label == edit && edit == track)
        return label ? 1 : 0;
    return -1;
}

// Replaces the field's text as a user would: select all, then type.
void retype(QWidget* field, const QString& text) {
    // An empty text is allowed: the field is cleared and the loop does not run. Giving the focus
    // to this field also takes it from the one typed in before, which makes a spin edit apply its
    // limits.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    for (QChar c : text) {
        // QTest types Latin-1 only; other characters arrive as a key with just its text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
}

QSize screenSize() {
    return QGuiApplication::primaryScreen()->size();
}

// Builds the expected file content: the section header followed by `lines`, which must carry their
// own CR LF endings. The comparisons are exact, so one extra key would fail them.
QString optionSection(const QString& lines) {
    return QStringLiteral("[Option]\r\n") + lines;
}

}  // namespace

class TestSettingForm1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningWithoutASettingsFile();
    void showsAndWritesTheStoredFormatAndQuality_data();
    void showsAndWritesTheStoredFormatAndQuality();
    void choicesByMouseAndKeyboardReachTheFieldsThroughOK();
    void tabRunsThroughTheControlsInOrder();
    void enterClicksTheFocusedButtonOrOK_data();
    void enterClicksTheFocusedButtonOrOK();
    void storedWindowSizeIsLimitedToTheScreen_data();
    void storedWindowSizeIsLimitedToTheScreen();
    void setWritesAndAppliesTheSize_data();
    void setWritesAndAppliesTheSize();
    void setWhileMaximizedWarnsAndLeavesTheWindow();
    void refusedWriteOnOKKeepsTheChoiceOnScreen();
    void refusedWriteOnSetKeepsTheSizeAndStays();

    void spinEditTyping_data();
    void spinEditTyping();
    void spinEditSteps();
    void radioGroupSelectsAndClears();

private:
    // Runs the Preferences command; `act` drives the shown dialog and must close it.
    void withDialog(const std::function<void(TSettingForm1&)>& act);
    // The settings file as text; nothing when there is no file.
    std::optional<QString> written() const {
        // Keeps a missing file apart from an empty one: the first gives nullopt, the second an
        // empty string.
        if (const auto bytes = gui::readFile(m_path))
            return QString::fromLatin1(*bytes);
        return std::nullopt;
    }

    QString m_path;
    // Error boxes, beeps and message boxes land in one log, in the order they happened.
    QStringList m_log;
    // Declared after m_log, to which the three callbacks append, so that the log is constructed
    // before them and destroyed after them.
    gui::StandIn<fudena::ErrorBoxCall> m_errors = fudena::errorBox().replace(
        [this](const QString&, const QString& text) { m_log << "error: " + text; });
    gui::StandIn<void(fudena::BeepKind)> m_beeps =
        fudena::beeper().replace([this](fudena::BeepKind kind) {
            m_log << (kind == fudena::BeepKind::Warning ? "beep: warning" : "beep: default");
        });
    gui::StandIn<fudena::MessageBoxCall> m_boxes =
        fudena::messageBox().replace([this](const QString& text, fudena::MessageKind kind,
                                            const fudena::MessageBoxAnswer& answered) {
            m_log << (kind == fudena::MessageKind::Warning ? "warning box, OK only: "
                                                           : "other box: ") +
                         text;
            // The callback may be empty when the caller does not wait for an answer, and calling
            // an empty one would throw. Where there is one, OK is reported at once and no box
            // opens.
            if (answered)
                answered(QMessageBox::Ok);
        });
    std::unique_ptr<QMainWindow> m_main;
    // Position and size of the whole window with its frame. The tests measure the dialog's place
    // and the effect of Set against it.
    const QRect m_mainBounds{120, 60, 420, 380};
    // Stand for the main window's format and quality fields. withDialog() passes them in, and
    // updates them when the dialog hands back a choice.
    int m_saveFType = 0;
    int m_jpegQuality = 100;
};

void TestSettingForm1::init() {
    m_path = fudena::findAppPaths().settings.file;
    // Must hold before the next line deletes the file: the path has to be the one reserved for
    // this test, not somebody's real settings.
    QVERIFY(m_path.endsWith(QStringLiteral("gui_test_settingform1.ini")));
    QFile::remove(m_path);
    m_log.clear();
    m_saveFType = 0;
    m_jpegQuality = 100;
    m_main = std::make_unique<QMainWindow>();
    fudena::setOuterBounds(*m_main, m_mainBounds);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // A window system may apply the geometry some time after the window is shown, so the bounds
    // are awaited. Later comparisons rely on them.
    QTRY_COMPARE(fudena::outerBounds(*m_main), m_mainBounds);
}

void TestSettingForm1::cleanup() {
    m_main.reset();
    // Two tests make the file read-only. Write permission is given back first because some systems
    // refuse to delete a read-only file. When there is no file, both calls fail without harm.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(m_path);
}

// Opens the dialog with the current fields, waits until it is active, and hands it to `act`.
// Afterwards it applies the chosen options and checks that the dialog object has been destroyed.
void TestSettingForm1::withDialog(const std::function<void(TSettingForm1&)>& act) {
    // Turns null by itself when the dialog is deleted, so it can still be tested after the dialog
    // has gone.
    QPointer<TSettingForm1> dialog;
    // The owner applies what the dialog hands back, as the main window does.
    std::optional<fudena::SaveOptions> chosen;
    gui::withModalDialog<TSettingForm1>(
        [&] {
            // The dialog changes nothing of the owner directly. It reports a new window size
            // through the first callback and the options through the second; the size takes effect
            // while the dialog is still open.
            fudena::runSettingDialog(
                m_main.get(), fudena::findAppPaths().settings, {m_saveFType, m_jpegQuality},
                [&](const QSize& size) { fudena::setOuterSize(*m_main, size); },
                [&](const fudena::SaveOptions& options) { chosen = options; });
        },
        [&](TSettingForm1& shown) {
            dialog = &shown;
            // The global pointer has to refer to this very dialog, since control() finds the
            // widgets through it.
            QCOMPARE(&shown, SettingForm1);
            // The offscreen platform leaves the owner active; a window manager would not.
            shown.activateWindow();
            // Focus and key events need an active window, so `act` must not start before the
            // activation has arrived.
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown; }));
            act(shown);
        },
        gui::Closing::BySteps);
    // Stays empty when the options callback was not called, as after Cancel; the fields then keep
    // their values.
    if (chosen) {
        m_saveFType = chosen->saveFType;
        m_jpegQuality = chosen->jpegQuality;
    }
    // The global must be cleared with the dialog, or control() would search a deleted object.
    QCOMPARE(SettingForm1, nullptr);
    QVERIFY2(dialog.isNull(), "the dialog was not released");
}

void TestSettingForm1::firstOpeningWithoutASettingsFile() {
    withDialog([&](TSettingForm1& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("設定"));
        QCOMPARE(d.size(), QSize(385, 270));
        // The dialog opens at a fixed offset from the owner: (120 + 50, 60 + 100) gives (170,
        // 160).
        QCOMPARE(fudena::outerBounds(d).topLeft(), m_mainBounds.topLeft() + QPoint(50, 100));
        QCOMPARE(formatGroup()->itemIndex(), 0);
        QVERIFY(formatGroup()->button(0)->isChecked());
        // Format 0 has no quality, so the JPEG controls are greyed.
        QCOMPARE(jpegControlsEnabled(), 0);
        // The track bar shows 101 - quality, so the stored quality of 100 appears as 1.
        QCOMPARE(trackBar()->value(), 1);
        QCOMPARE(rateEdit()->text(), QStringLiteral("1"));
        // With no settings file, the size fields fall back to 400 by 500.
        QCOMPARE(widthEdit()->text(), QStringLiteral("400"));
        QCOMPARE(heightEdit()->text(), QStringLiteral("500"));
        QCOMPARE(widthEdit()->maximum(), screenSize().width());
        QCOMPARE(heightEdit()->maximum(), screenSize().height());
        // The format choice is first in the tab order, so it starts with the focus.
        QCOMPARE(QApplication::focusWidget(), formatGroup()->button(0));
        d.close();  // the close box
    });
    // Closing by the close box acts as a cancel: no file is created and the fields stay as they
    // were.
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(m_saveFType, 0);
    QCOMPARE(m_jpegQuality, 100);
    QVERIFY(m_log.isEmpty());
}

// `index` and `position` are what the radio group and the track bar show, and `enabled` is a
// result of jpegControlsEnabled(). In these rows the quality written is 101 minus the track bar's
// position, whatever the edit shows.
void TestSettingForm1::showsAndWritesTheStoredFormatAndQuality_data() {
    QTest::addColumn<int>("saveFType");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("writtenType");
    QTest::addColumn<int>("writtenQuality");

    QTest::newRow("BMP, best quality") << 0 << 100 << 0 << 0 << 1 << "1" << 0 << 100;
    // 101 - 71 = 30 on screen, and 101 - 30 = 71 back in the file.
    QTest::newRow("JPEG, quality 71") << 1 << 71 << 1 << 1 << 30 << "30" << 1 << 71;
    QTest::newRow("JPEG, quality 1") << 1 << 1 << 1 << 1 << 100 << "100" << 1 << 1;
    // Hand-edited files: the track bar stays at 1 and the edit keeps 101 - quality.
    QTest::newRow("quality 101") << 1 << 101 << 1 << 1 << 1 << "0" << 1 << 100;
    // 101 - 250 = -149 stays in the edit, while the track bar stops at its minimum of 1. OK
    // therefore writes 101 - 1 = 100.
    QTest::newRow("quality 250") << 1 << 250 << 1 << 1 << 1 << "-149" << 1 << 100;
    // The largest int still fits: 101 - 2147483647 = -2147483546.
    QTest::newRow("largest quality") << 1 << INT_MAX << 1 << 1 << 1 << "-2147483546" << 1 << 100;
    // 101 - 0 = 101 is past the upper end, so both controls show 100 and the quality comes back as
    // 1. Unlike the rows above, the edit is limited here too.
    QTest::newRow("quality 0") << 1 << 0 << 1 << 1 << 100 << "100" << 1 << 1;
    QTest::newRow("BMP, quality -40") << 0 << -40 << 0 << 0 << 100 << "100" << 0 << 1;
    // 101 - INT_MIN does not fit in an int, so the result must not come from a plain int
    // subtraction. Like other qualities below 1, it shows 100.
    QTest::newRow("smallest quality") << 1 << INT_MIN << 1 << 1 << 100 << "100" << 1 << 1;
    // A format above the last item selects the last item, and OK writes 1 in place of the 7.
    QTest::newRow("format 7 is JPEG") << 7 << 50 << 1 << 1 << 51 << "51" << 1 << 50;
    // A negative format selects nothing and is written back as -1. The JPEG controls are enabled
    // all the same, because only the bitmap choice greys them.
    QTest::newRow("format -3 chooses none") << -3 << 50 << -1 << 1 << 51 << "51" << -1 << 50;
}

void TestSettingForm1::showsAndWritesTheStoredFormatAndQuality() {
    QFETCH(int, saveFType);
    QFETCH(int, quality);
    QFETCH(int, index);
    QFETCH(int, enabled);
    QFETCH(int, position);
    QFETCH(QString, rate);
    QFETCH(int, writtenType);
    QFETCH(int, writtenQuality);
    m_saveFType = saveFType;
    m_jpegQuality = quality;

    withDialog([&](TSettingForm1&) {
        QCOMPARE(formatGroup()->itemIndex(), index);
        QCOMPARE(formatGroup()->button(0)->isChecked(), index == 0);
        QCOMPARE(formatGroup()->button(1)->isChecked(), index == 1);
        QCOMPARE(jpegControlsEnabled(), enabled);
        QCOMPARE(trackBar()->value(), position);
        QCOMPARE(rateEdit()->text(), rate);
        QTest::mouseClick(button("OKBtn1"), Qt::LeftButton);
    });
    // The whole file is compared: OK writes the format and the quality, but no window size.
    QCOMPARE(written(), optionSection(QStringLiteral("SaveFType=%1\r\nJCompSize=%2\r\n")
                                          .arg(writtenType)
                                          .arg(writtenQuality)));
    // The owner receives the corrected values that went into the file, not the ones it passed in.
    QCOMPARE(m_saveFType, writtenType);
    QCOMPARE(m_jpegQuality, writtenQuality);
    QVERIFY(m_log.isEmpty());
}

void TestSettingForm1::choicesByMouseAndKeyboardReachTheFieldsThroughOK() {
    withDialog([&](TSettingForm1&) {
        // A click on a format changes the JPEG controls at once.
        QTest::mouseClick(formatGroup()->button(1), Qt::LeftButton);
        QCOMPARE(jpegControlsEnabled(), 1);
        QTest::mouseClick(formatGroup()->button(0), Qt::LeftButton);
        QCOMPARE(jpegControlsEnabled(), 0);
        // The arrow keys move the choice and run its event too.
        QTest::keyClick(formatGroup()->button(0), Qt::Key_Right);
        QCOMPARE(formatGroup()->itemIndex(), 1);
        QCOMPARE(jpegControlsEnabled(), 1);

        // One Tab from the choice reaches the track bar, where the arrows set the rate.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), trackBar());
        QTest::keyClick(trackBar(), Qt::Key_End);
        QCOMPARE(rateEdit()->text(), QStringLiteral("100"));
        QTest::keyClick(trackBar(), Qt::Key_Home);
        QCOMPARE(rateEdit()->text(), QStringLiteral("1"));
        QTest::keyClick(trackBar(), Qt::Key_Right);
        QCOMPARE(rateEdit()->text(), QStringLiteral("2"));
        // PageUp raises the value by 2: from 2, fourteen presses give 2 + 28 = 30.
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(trackBar(), Qt::Key_PageUp);
        QCOMPARE(rateEdit()->text(), QStringLiteral("30"));
        // Enter on the track bar works as OK and closes the dialog. The rate of 30 is stored as
        // quality 101 - 30 = 71.
        QTest::keyClick(trackBar(), Qt::Key_Return);
    });
    QCOMPARE(written(), optionSection(QStringLiteral("SaveFType=1\r\nJCompSize=71\r\n")));
    QCOMPARE(m_saveFType, 1);
    QCOMPARE(m_jpegQuality, 71);
}

void TestSettingForm1::tabRunsThroughTheControlsInOrder() {
    // JPEG has to be the stored format: with BMP the track bar and the rate edit are greyed, and
    // disabled widgets are skipped by Tab.
    m_saveFType = 1;
    withDialog([&](TSettingForm1&) {
        // Only the selected format is a stop of the choice; the track bar comes before the rate
        // field that stands above it.
        const QList<QWidget*> stops{formatGroup()->button(1),
                                    trackBar(),
                                    rateEdit(),
                                    widthEdit(),
                                    heightEdit(),
                                    button("SetWinSizeBtn1"),
                                    button("OKBtn1"),
                                    button("CancelBtn1")};
        // Each stop by its name, or a button by its text: the format's items have no name.
        const auto names = [](const QList<QWidget*>& widgets) {
            QStringList out;
            for (const QWidget* w : widgets) {
                const auto* item = qobject_cast<const QAbstractButton*>(w);
                // The order of the cases matters: null is handled before objectName() is called on
                // the pointer, and the text is used just for buttons without a name.
                out << (w == nullptr                                   ? QStringLiteral("no widget")
                        : w->objectName().isEmpty() && item != nullptr ? item->text()
                                                                       : w->objectName());
            }
            return out;
        };
        QCOMPARE(QApplication::focusWidget(), stops.first());
        // Round the whole order and back to the choice, then round it the other way.
        QList<QWidget*> forward, backward;
        // There are eight stops and the focus starts on the first, so eight Tabs visit the other
        // seven and then return to it.
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << QApplication::focusWidget();
        }
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << QApplication::focusWidget();
        }
        // The focus is recorded after each key, so the starting stop comes last: the second to the
        // eighth, then the first.
        QList<QWidget*> expectedForward = stops.mid(1);
        expectedForward << stops.first();
        // Going backwards from the first stop leads to the eighth and ends at the first, which is
        // simply the list reversed.
        QList<QWidget*> expectedBackward(stops.rbegin(), stops.rend());
        // Names are compared and not pointers, so that a failure tells which control was reached.
        QCOMPARE(names(forward), names(expectedForward));
        QCOMPARE(names(backward), names(expectedBackward));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!QFile::exists(m_path));
}

// Enter clicks a focused button; on other controls it acts as OK. `closes` is false just for Set,
// which leaves the dialog open.
void TestSettingForm1::enterClicksTheFocusedButtonOrOK_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("file");
    const QString ok = optionSection(QStringLiteral("SaveFType=1\r\nJCompSize=100\r\n"));
    QTest::newRow("format") << "FormatRadioGroup1" << true << ok;
    QTest::newRow("track bar") << "JpegTrackBar1" << true << ok;
    QTest::newRow("rate edit") << "JpegEdit1" << true << ok;
    QTest::newRow("width") << "WinWidthSpinEdit1" << true << ok;
    QTest::newRow("OK") << "OKBtn1" << true << ok;
    // A null string, not merely an empty one, marks the row that must leave no file; the test
    // checks it with isNull().
    QTest::newRow("Cancel") << "CancelBtn1" << true << QString();  // no file
    // Set stores the size fields, here at their defaults, and does not touch format or quality.
    QTest::newRow("Set") << "SetWinSizeBtn1" << false
                         << optionSection(QStringLiteral("WinWidth=400\r\nWinHeight=500\r\n"));
}

void TestSettingForm1::enterClicksTheFocusedButtonOrOK() {
    QFETCH(QString, focus);
    QFETCH(bool, closes);
    QFETCH(QString, file);
    m_saveFType = 1;
    withDialog([&](TSettingForm1& d) {
        QWidget* target = d.findChild<QWidget*>(focus);
        // The focus belongs to the group's buttons, and the stored format 1 makes the second one
        // the selected item.
        if (target == formatGroup())
            target = formatGroup()->button(1);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Return);
        // Checked straight after the key, while the dialog object still exists: a closed dialog is
        // hidden but not yet released.
        QCOMPARE(d.isVisible(), !closes);
        // Esc closes without writing anything further.
        if (d.isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    if (file.isNull())
        QVERIFY2(!QFile::exists(m_path), "a settings file was written");
    else
        QCOMPARE(written(), file);
}

void TestSettingForm1::storedWindowSizeIsLimitedToTheScreen_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    const QSize screen = screenSize();
    QTest::newRow("stored") << QByteArray("[Option]\r\nWinWidth=640\r\nWinHeight=480\r\n") << "640"
                            << "480";
    // The two limits in one row: 100000 comes down to the screen's width and -5 goes up to 100.
    QTest::newRow("beyond the screen")
        << QByteArray("[Option]\r\nWinWidth=100000\r\nWinHeight=-5\r\n")
        << QString::number(screen.width()) << "100";
    // "0x10" gives 100 and not the default of 500, so it is read as a number that lies below the
    // minimum, not as unreadable text.
    QTest::newRow("below 100") << QByteArray("[Option]\r\nWinWidth=99\r\nWinHeight=0x10\r\n")
                               << "100"
                               << "100";
    // Text that is no number, or no text at all, counts as missing, so the defaults of 400 and 500
    // appear without being limited.
    QTest::newRow("not numbers") << QByteArray("[Option]\r\nWinWidth=wide\r\nWinHeight=\r\n")
                                 << "400"
                                 << "500";
}

void TestSettingForm1::storedWindowSizeIsLimitedToTheScreen() {
    QFETCH(QByteArray, file);
    QFETCH(QString, width);
    QFETCH(QString, height);
    gui::writeFile(m_path, file);
    withDialog([&](TSettingForm1& d) {
        QCOMPARE(widthEdit()->text(), width);
        QCOMPARE(heightEdit()->text(), height);
        d.reject();
    });
    // Limiting applies to what is shown. The file keeps its own values, even those out of range,
    // until something is written.
    QCOMPARE(gui::readFile(m_path), file);
}

// `size` is what must reach both the file and the window. `widthAfter` is the text left in the
// width field, which differs from the applied width in the empty row.
void TestSettingForm1::setWritesAndAppliesTheSize_data() {
    QTest::addColumn<QString>("typedWidth");
    QTest::addColumn<QString>("typedHeight");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("widthAfter");
    const int screenWidth = screenSize().width();
    QTest::newRow("in range") << "640"
                              << "300" << QSize(640, 300) << "640";
    QTest::newRow("wider than the screen")
        << "5000"
        << "450" << QSize(screenWidth, 450) << QString::number(screenWidth);
    // Both values are raised to the minimum of 100, the negative one included.
    QTest::newRow("below 100") << "30"
                               << "-2" << QSize(100, 100) << "100";
    // Text that is no number reads as the minimum and stays as typed.
    QTest::newRow("empty") << ""
                           << "450" << QSize(100, 450) << "";
}

void TestSettingForm1::setWritesAndAppliesTheSize() {
    QFETCH(QString, typedWidth);
    QFETCH(QString, typedHeight);
    QFETCH(QSize, size);
    QFETCH(QString, widthAfter);
    withDialog([&](TSettingForm1& d) {
        retype(widthEdit(), typedWidth);
        // Typing the height moves the focus out of the width field, which is where a width such as
        // 5000 is limited to the screen.
        retype(heightEdit(), typedHeight);
        QTest::mouseClick(button("SetWinSizeBtn1"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(widthEdit()->text(), widthAfter);
        QCOMPARE(written(), optionSection(QStringLiteral("WinWidth=%1\r\nWinHeight=%2\r\n")
                                              .arg(size.width())
                                              .arg(size.height())));
        // The window may follow with a delay. Its top left corner must stay in place: Set changes
        // the size and not the position.
        QTRY_COMPARE(fudena::outerBounds(*m_main), QRect(m_mainBounds.topLeft(), size));
        QTest::mouseClick(button("CancelBtn1"), Qt::LeftButton);
    });
    // Cancel undoes nothing that Set did.
    QCOMPARE(fudena::outerBounds(*m_main), QRect(m_mainBounds.topLeft(), size));
    QCOMPARE(written(), optionSection(QStringLiteral("WinWidth=%1\r\nWinHeight=%2\r\n")
                                          .arg(size.width())
                                          .arg(size.height())));
    // Set does not hand back any save options, so the two fields keep their starting values.
    QCOMPARE(m_saveFType, 0);
    QCOMPARE(m_jpegQuality, 100);
    QVERIFY(m_log.isEmpty());
}

void TestSettingForm1::setWhileMaximizedWarnsAndLeavesTheWindow() {
    m_main->showMaximized();
    // Both conditions are awaited, because the state flag may change before the new geometry
    // arrives.
    QTRY_VERIFY(m_main->isMaximized() && fudena::outerBounds(*m_main) != m_mainBounds);
    const QRect maximized = fudena::outerBounds(*m_main);
    withDialog([&](TSettingForm1& d) {
        retype(widthEdit(), QStringLiteral("640"));
        QTest::mouseClick(button("SetWinSizeBtn1"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QTest::mouseClick(button("CancelBtn1"), Qt::LeftButton);
    });
    // The order in the log counts: the beep comes before the box.
    QCOMPARE(m_log, (QStringList{"beep: warning",
                                 "warning box, OK only: "
                                 "ウィンドウが最大化状態なのでサイズ設定ができません。"}));
    // The size is stored even though it cannot be applied now. The untouched height is written
    // with it, at its default of 500.
    QCOMPARE(written(), optionSection(QStringLiteral("WinWidth=640\r\nWinHeight=500\r\n")));
    QVERIFY(m_main->isMaximized());
    QCOMPARE(fudena::outerBounds(*m_main), maximized);
    m_main->showNormal();
    // Restoring the window brings back its earlier bounds, so the refused size was not kept as the
    // normal geometry either.
    QTRY_COMPARE(fudena::outerBounds(*m_main), m_mainBounds);
}

void TestSettingForm1::refusedWriteOnOKKeepsTheChoiceOnScreen() {
    const QByteArray before("[Option]\r\nSaveFType=1\r\nJCompSize=71\r\n");
    gui::writeFile(m_path, before);
    // Without write permission the file can still be read, so the dialog opens as usual and fails
    // when it writes.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_saveFType = 1;
    m_jpegQuality = 71;
    withDialog([&](TSettingForm1& d) {
        QTest::mouseClick(formatGroup()->button(0), Qt::LeftButton);
        QTest::mouseClick(button("OKBtn1"), Qt::LeftButton);
        QVERIFY2(d.isVisible(), "the dialog closed and lost the choice");
        QCOMPARE(m_log, QStringList{"error: " + m_path + QStringLiteral(" に書き込めません.")});
        // The new choice must survive the failure on screen, so that OK can simply be clicked
        // again.
        QCOMPARE(formatGroup()->itemIndex(), 0);
        QCOMPARE(m_saveFType, 1);
        QCOMPARE(gui::readFile(m_path), before);
        // Once the file takes writes again, the same choice goes through.
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
        QTest::mouseClick(button("OKBtn1"), Qt::LeftButton);
    });
    QCOMPARE(m_saveFType, 0);
    QCOMPARE(m_jpegQuality, 71);
    // The quality is written along with the bitmap format, although its controls are greyed, so 71
    // is still there when JPEG is chosen again.
    QCOMPARE(gui::readFile(m_path), QByteArray("[Option]\r\nSaveFType=0\r\nJCompSize=71\r\n"));
}

void TestSettingForm1::refusedWriteOnSetKeepsTheSizeAndStays() {
    // An empty file is created first, because there must be a file whose permissions can be taken
    // away.
    gui::writeFile(m_path, QByteArray());
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    withDialog([&](TSettingForm1& d) {
        retype(widthEdit(), QStringLiteral("640"));
        QTest::mouseClick(button("SetWinSizeBtn1"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(m_log, QStringList{"error: " + m_path + QStringLiteral(" に書き込めません.")});
        QTest::mouseClick(button("CancelBtn1"), Qt::LeftButton);
    });
    // The size is not applied when it could not be stored: the window keeps its bounds and the
    // file stays empty.
    QCOMPARE(fudena::outerBounds(*m_main), m_mainBounds);
    QCOMPARE(gui::readFile(m_path), QByteArray());
}

// ---- the controls on their own ----

void TestSettingForm1::spinEditTyping_data() {
    // The limits are 100 and 800 in these rows. `value` is read while the field still has the
    // focus, so it can lie outside them, and `afterFocusOut` is the text once the field has been
    // left.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("afterFocusOut");
    QTest::newRow("in range") << "640"
                              << "640" << 640 << 0 << "640";
    // The sign is part of the text and stays, even after the field is left: a number within the
    // limits is not rewritten.
    QTest::newRow("plus sign") << "+300"
                               << "+300" << 300 << 0 << "+300";
    // Not limited while typed, only when the field is left.
    QTest::newRow("above") << "5000"
                           << "5000" << 5000 << 0 << "800";
    QTest::newRow("below") << "50"
                           << "50" << 50 << 0 << "100";
    QTest::newRow("negative") << "-20"
                              << "-20" << -20 << 0 << "100";
    // A number too large for an int reads as INT_MAX and does not wrap round. On leaving the field
    // it is limited to 800 like other values above the maximum.
    QTest::newRow("beyond 32 bits") << "99999999999"
                                    << "99999999999" << INT_MAX << 0 << "800";
    // No integer: reads as the minimum, left as typed.
    QTest::newRow("empty") << ""
                           << "" << 100 << 0 << "";
    QTest::newRow("lone sign") << "-"
                               << "-" << 100 << 0 << "-";
    // Signs are accepted wherever they are typed, without a beep. Whether the text is a number is
    // decided when the value is read.
    QTest::newRow("sign inside") << "1-2"
                                 << "1-2" << 100 << 0 << "1-2";
    // Letters and other printable characters are refused with a beep each.
    QTest::newRow("letters") << "4a0B0"
                             << "400" << 400 << 2 << "400";
    QTest::newRow("space and point") << "1 2.5"
                                     << "125" << 125 << 2 << "125";
    // Not an ASCII digit, so it is refused with one beep. The field stays empty and reads as the
    // minimum of 100.
    QTest::newRow("full-width digit") << QStringLiteral("５") << "" << 100 << 1 << "";
}

void TestSettingForm1::spinEditTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);
    QFETCH(int, beeps);
    QFETCH(QString, afterFocusOut);
    QWidget window;
    auto* spin = new fudena::SpinEdit(&window);
    spin->setMinimum(100);
    spin->setMaximum(800);
    // A second field is needed to take the focus, since leaving the spin edit is what applies the
    // limits.
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    retype(spin, typed);
    QCOMPARE(spin->text(), shown);
    QCOMPARE(spin->value(), value);
    // Builds a list with `beeps` copies of the entry; with 0 it is empty, so an unexpected beep or
    // box fails as well.
    QCOMPARE(m_log, QStringList(beeps, QStringLiteral("beep: default")));
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(spin->text(), afterFocusOut);
}

void TestSettingForm1::spinEditSteps() {
    QWidget window;
    auto* spin = new fudena::SpinEdit(&window);
    spin->resize(65, 21);
    spin->setMinimum(100);
    spin->setMaximum(800);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    spin->setFocus();

    // Puts the text in directly, without typing, presses one key and returns the text that
    // results.
    const auto steps = [&](const QString& from, Qt::Key key) {
        spin->setText(from);
        QTest::keyClick(spin, key);
        return spin->text();
    };
    QCOMPARE(steps("799", Qt::Key_Up), QStringLiteral("800"));
    // At a limit the key has no effect; the value does not wrap round to the other end.
    QCOMPARE(steps("800", Qt::Key_Up), QStringLiteral("800"));
    QCOMPARE(steps("101", Qt::Key_Down), QStringLiteral("100"));
    QCOMPARE(steps("100", Qt::Key_Down), QStringLiteral("100"));
    // An empty field counts as the minimum, so one step up is 100 + 1 = 101.
    QCOMPARE(steps("", Qt::Key_Up), QStringLiteral("101"));
    // The step is taken first and then limited: 5000 - 1 = 4999 becomes 800.
    QCOMPARE(steps("5000", Qt::Key_Down), QStringLiteral("800"));

    // The arrow buttons step as soon as they are pressed.
    spin->setText(QStringLiteral("400"));
    QTest::mousePress(spin->upButton(), Qt::LeftButton);
    // Read before the button is released, which proves that the press did the step. The release
    // adds none: two clicks down then lead from 401 to 399.
    QCOMPARE(spin->text(), QStringLiteral("401"));
    QTest::mouseRelease(spin->upButton(), Qt::LeftButton);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QCOMPARE(spin->text(), QStringLiteral("399"));

    // Values set by the program are limited; a new bound leaves the text alone.
    spin->setValue(5);
    QCOMPARE(spin->text(), QStringLiteral("100"));
    spin->setValue(700);
    spin->setMaximum(600);
    // 700 is now above the maximum of 600 but stays until the field is changed or left; setting a
    // bound does not go back over the text.
    QCOMPARE(spin->text(), QStringLiteral("700"));
    QVERIFY(m_log.isEmpty());
}

void TestSettingForm1::radioGroupSelectsAndClears() {
    fudena::RadioGroup group;
    group.setColumns(2);
    group.setItems({QStringLiteral("BMP"), QStringLiteral("JPEG")});
    QList<int> clicks;
    QObject::connect(&group, &fudena::RadioGroup::itemSelected, [&](int index) {
        // The index must already be the new one when the signal arrives, so that a handler can
        // read it from the group.
        QCOMPARE(index, group.itemIndex());
        clicks << index;
    });
    QCOMPARE(group.itemIndex(), -1);

    group.setItemIndex(1);
    // Selecting the item that is already selected sends no signal.
    group.setItemIndex(1);
    group.setItemIndex(5);  // limited to the last item, which is already selected
    group.setItemIndex(0);
    // Four calls give two signals: the repeated 1 and the 5, which is limited to 1, change
    // nothing.
    QCOMPARE(clicks, (QList<int>{1, 0}));

    // Clearing runs nothing and leaves no button checked.
    group.setItemIndex(-7);
    // Negative indexes are not limited to the first item: -7 clears the choice and reads back as
    // -1.
    QCOMPARE(group.itemIndex(), -1);
    QVERIFY(!group.button(0)->isChecked() && !group.button(1)->isChecked());
    QCOMPARE(clicks.size(), 2);

    // The arrows step through the items and wrap round.
    group.setItemIndex(0);
    QTest::keyClick(group.button(0), Qt::Key_Down);
    // Right on the last item wraps to the first, and Up on the first then wraps to the last. With
    // the Down before them, the three keys add 1, 0, 1 to the list.
    QTest::keyClick(group.button(1), Qt::Key_Right);
    QTest::keyClick(group.button(0), Qt::Key_Up);
    QCOMPARE(clicks, (QList<int>{1, 0, 0, 1, 0, 1}));
}

QTEST_MAIN(TestSettingForm1)
#include "test_settingform1.moc"
