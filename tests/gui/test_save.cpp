// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The save command: its dialog, the extension it adds, the overwrite question and the file.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/tform1.h"
#include "platform/core/pagebitmap.h"
#include "platform/paths/apppaths.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/tsavedialog.h"
#include "tests/gui/gui_support.h"

namespace {

// The slot is called by name through the meta-object because QFileDialog declares accept()
// protected. Caller and dialog share a thread, so the call is direct and accept() has run by the
// time this function returns.
void typeAndAccept(QFileDialog& dialog, const QString& name) {
    dialog.selectFile(name);
    QMetaObject::invokeMethod(&dialog, "accept");
}

// Captions are compared with their access key marker, so the caller passes "はい(&Y)" and not "はい".
// The result is null when no button matches, and also when the match is not a QPushButton.
QPushButton* buttonNamed(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

}  // namespace

class TestSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theDialogRemembersNameAndFilter();
    void theQuestionGuardsAnExistingFile_data();
    void theQuestionGuardsAnExistingFile();
    void theQuestionGoesThroughTheMessageBoxSeam();
    void messageBoxResultsAndFocus_data();
    void messageBoxResultsAndFocus();
    void aFailedSaveIsReportedAndChangesNothing();
    void whatCannotBeWrittenIsSaidBeforeTheDialog_data();
    void whatCannotBeWrittenIsSaidBeforeTheDialog();

private:
    void drawSomething();
    // The item is looked up again on each call and not stored, because a test may replace m_form
    // and with it the menu that owns the action.
    QAction* saveItem() const {
        return gui::menuItem(*m_form, QStringLiteral("ファイル(&F)"),
                             QStringLiteral("保存(&S)..."));
    }
    // Runs the command from the menu with `typed` entered as the file name; `typed` is a full
    // path.
    void save(const QString& typed);

    // One folder serves the whole run, so a file saved by one test is still there for the next.
    testfiles::TempFolder m_dir;
    gui::CountingBeeper m_beeper;
    gui::CollectingReporter m_reporter;
    gui::StandIn<void(fudena::BeepKind)> m_beeperStandIn =
        fudena::beeper().replace(m_beeper.standIn());
    gui::StandIn<fudena::ErrorBoxCall> m_errorBox =
        fudena::errorBox().replace(m_reporter.standIn());
    std::unique_ptr<TForm1> m_form;
};

void TestSave::init() {
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    m_beeper = {};
    m_reporter = {};
    m_form = std::make_unique<TForm1>(fudena::findAppPaths());
    m_form->show();
    // The stroke is drawn with mouse events, which need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    drawSomething();
}

void TestSave::cleanup() {
    // Released here and not left to the next init(): assigning a new window there would construct
    // it while the old one still existed.
    m_form.reset();
}

// One drag across the page from (20, 40) to (300, 100). The moves run from x = 30 to x = 290 on a
// slope of one in five, so x = 30 gives y = 46 and x = 290 gives y = 98. With a stroke on the
// page, the picture comparisons have more to compare than a blank image.
void TestSave::drawSomething() {
    QWidget* box = m_form->paintBox();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    for (int x = 30; x < 300; x += 10)
        QTest::mouseMove(box, QPoint(x, 40 + x / 5));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
}

void TestSave::save(const QString& typed) {
    // The first callback opens the dialog and the second runs while it is up. With BySteps the
    // steps have to close the dialog themselves, which accepting it does.
    gui::withModalDialog<QFileDialog>([this] { saveItem()->trigger(); },
                                      [typed](QFileDialog& d) { typeAndAccept(d, typed); },
                                      gui::Closing::BySteps);
}

void TestSave::theDialogRemembersNameAndFilter() {
    const QString typed = m_dir.filePath(QStringLiteral("pic"));
    save(typed);
    const QString written = typed + QStringLiteral(".bmp");
    // QImage's comparison also looks at the pixel format, so the loaded file is converted to RGB32
    // first. A file that was not written loads as a null image and fails here too.
    QCOMPARE(QImage(written).convertToFormat(QImage::Format_RGB32), m_form->page()->image());
    QCOMPARE(m_beeper.warnings, 0);  // no question for a new file

    // The next opening, by the tool button, offers that name, folder included; picking "all
    // files" is remembered and does not change the format.
    QString offered;
    gui::withModalDialog<QFileDialog>(
        [this] { gui::clickToolButton(*m_form, QStringLiteral("保存(Ctrl+S)")); },
        [&](QFileDialog& d) {
            // value(0) yields an empty string when nothing is selected, so a missing offer shows
            // up as a failed comparison later and not as an out-of-range access.
            offered = d.selectedFiles().value(0);
            auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // A failed check inside this lambda leaves the lambda, not the test function; the
            // failure is recorded all the same.
            QVERIFY(types != nullptr);
            QCOMPARE(types->count(), 2);
            QCOMPARE(types->currentText(), QStringLiteral("ビットマップファイル(*.bmp)"));
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);  // the user picks the second entry
            // The typed ".jpg" does not count as the format's extension: ".bmp" is added after it,
            // and the file becomes "other.jpg.bmp".
            typeAndAccept(d, m_dir.filePath(QStringLiteral("other.jpg")));
        },
        gui::Closing::BySteps);
    QCOMPARE(offered, written);
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("other.jpg.bmp"))));

    // What the next opening shows; the test cancels it.
    const auto shown = [this] {
        QPair<QString, QString> nameAndFilter;
        gui::withModalDialog<QFileDialog>(
            [this] { saveItem()->trigger(); },
            [&](QFileDialog& d) {
                nameAndFilter = {
                    d.selectedFiles().value(0),
                    d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText()};
            });
        return nameAndFilter;
    };
    // The name is remembered with the added extension, not as it was typed.
    const QPair<QString, QString> remembered{m_dir.filePath(QStringLiteral("other.jpg.bmp")),
                                             QStringLiteral("すべてのファイル(*.*)")};
    QCOMPARE(shown(), remembered);
    QCOMPARE(shown(), remembered);  // a cancel changes nothing
}

// Just one of the five ways out of the question, Yes, may replace the file. Enter counts as a
// refusal because the focus starts on No.
void TestSave::theQuestionGuardsAnExistingFile_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("enter") << "enter" << false;
    QTest::newRow("esc") << "esc" << false;
    QTest::newRow("close box") << "close" << false;
}

void TestSave::theQuestionGuardsAnExistingFile() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    const QString path = m_dir.filePath(QStringLiteral("exists.bmp"));
    // The "yes" row replaces this file, so each row puts the content "old" back before it saves.
    QFile::remove(path);
    {
        // The block ends the QFile's life, which flushes and closes it before the command looks at
        // the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Copied out of the box while it is open, since the comparisons run after it has gone.
    QString question, caption;
    // The question comes once the file dialog has closed, within the same command.
    gui::ModalAnswer questionAnswer;
    gui::withModalDialog<QFileDialog>(
        [this] { saveItem()->trigger(); },
        [&](QFileDialog& d) {
            typeAndAccept(d, path);
            // The answer is arranged while the file dialog's steps still run. The question appears
            // inside the same trigger() call, so there is no later moment at which the test could
            // step in.
            gui::answerNextModal<QMessageBox>(
                questionAnswer,
                [&](QMessageBox& box) {
                    question = box.text();
                    caption = box.windowTitle();
                    QCOMPARE(box.icon(), QMessageBox::Warning);
                    // The focus may arrive only after some events have been handled, so the check
                    // retries. The "enter" row depends on it, because it sends the key to whatever
                    // widget has the focus.
                    QTRY_COMPARE(QApplication::focusWidget(), buttonNamed(&box, "いいえ(&N)"));
                    if (answer == "yes") {
                        QTest::mouseClick(buttonNamed(&box, "はい(&Y)"), Qt::LeftButton);
                    } else if (answer == "no") {
                        QTest::mouseClick(buttonNamed(&box, "いいえ(&N)"), Qt::LeftButton);
                    } else if (answer == "enter") {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    } else if (answer == "esc") {
                        QTest::keyClick(&box, Qt::Key_Escape);
                    } else {
                        box.close();
                    }
                },
                gui::Closing::BySteps);
        },
        gui::Closing::BySteps);
    // Checked before the texts, so that a question that never came is reported as such and not as
    // an empty caption.
    QVERIFY2(questionAnswer.shown, "the question did not come up");
    QVERIFY2(!questionAnswer.leftOpen, "the question stayed open");
    QCOMPARE(caption, QStringLiteral("警告"));
    QCOMPARE(question, path + QStringLiteral("は既に存在します。\r\n上書きしますか?"));
    QCOMPARE(m_beeper.warnings, 1);
    const auto after = gui::readFile(path);
    QVERIFY2(after, "the picture is gone");
    // `written` is true when the content changed: after Yes the file holds a bitmap, which differs
    // from "old"; after a refusal it still reads "old".
    QCOMPARE(*after != "old", written);
}

// The window asks through the same seam as every other box, so the question can be answered
// without a modal loop, and it asks the question kind: Yes and No, the focus on No.
void TestSave::theQuestionGoesThroughTheMessageBoxSeam() {
    const QString path = m_dir.filePath(QStringLiteral("seam.bmp"));
    gui::writeFile(path, "old");
    QStringList asked;
    std::optional<fudena::MessageKind> kind;
    auto answer = fudena::messageBox().replace(
        [&](const QString& text, fudena::MessageKind k, const fudena::MessageBoxAnswer& answered) {
            asked << text;
            kind = k;
            // The answer is given inside the call, before the seam returns, so the command must be
            // able to continue from the callback at that point.
            answered(QMessageBox::Yes);
        });
    save(path);
    QCOMPARE(asked, QStringList{path + QStringLiteral("は既に存在します。\r\n上書きしますか?")});
    QVERIFY(kind == fudena::MessageKind::Question);
    QCOMPARE(m_beeper.warnings, 1);
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), m_form->page()->image());
}

void TestSave::messageBoxResultsAndFocus_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("enter on No") << "enter" << int(QMessageBox::No);
    QTest::newRow("letter Y") << "y" << int(QMessageBox::Yes);
    QTest::newRow("letter N") << "n" << int(QMessageBox::No);
    QTest::newRow("Esc") << "esc" << int(QMessageBox::No);
    QTest::newRow("close box") << "close" << int(QMessageBox::No);
}

void TestSave::messageBoxResultsAndFocus() {
    QFETCH(QString, action);
    QFETCH(int, result);
    // No standard button has the value -1, so a callback that never ran fails the comparison at
    // the end.
    int got = -1;
    gui::withModalDialog<QMessageBox>(
        [&] {
            fudena::messageBox()(QStringLiteral("?"), fudena::MessageKind::Question,
                                 [&](QMessageBox::StandardButton answer) { got = answer; });
        },
        [&](QMessageBox& box) {
            QTRY_VERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr);
            auto* f = qobject_cast<QPushButton*>(QApplication::focusWidget());
            QCOMPARE(f->text(), QStringLiteral("いいえ(&N)"));
            // Default button and focus differ on purpose in this check: Yes is the box's default
            // button, yet Enter gives No because the key goes to the focused button.
            QCOMPARE(box.defaultButton()->text(), QStringLiteral("はい(&Y)"));
            if (action == "enter") {
                QTest::keyClick(f, Qt::Key_Return);
            } else if (action == "y" || action == "n") {
                // The plain letter is sent, without Alt, and to the box itself and not to a
                // button.
                QTest::keyClick(&box, action == "y" ? Qt::Key_Y : Qt::Key_N);
            } else if (action == "esc") {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                box.close();
            }
        },
        gui::Closing::BySteps);
    QCOMPARE(got, result);
}

void TestSave::aFailedSaveIsReportedAndChangesNothing() {
    const QImage before = m_form->page()->image();
    // The subfolder "missing" is never created, so the file cannot be opened for writing. The path
    // already ends in ".bmp" and is reported unchanged, so the extension is not added twice.
    const QString path = m_dir.filePath(QStringLiteral("missing/pic.bmp"));
    save(path);
    QCOMPARE(m_reporter.texts,
             QStringList{QStringLiteral("ファイル %1 を作成できません.").arg(path)});
    QCOMPARE(m_form->page()->image(), before);
    QVERIFY(m_form->isVisible());
}

// An empty `settings` means that the window made by init() is used; otherwise the window is built
// from that settings file.
void TestSave::whatCannotBeWrittenIsSaidBeforeTheDialog_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("emptyPage");
    QTest::addColumn<QString>("message");
    QTest::newRow("page of height 0")
        << QByteArray() << true << QStringLiteral("ページの幅か高さが 0 なので保存できません.");
    QTest::newRow("hand-edited format") << QByteArray("[Option]\r\nSaveFType=5\r\n") << false
                                        << QStringLiteral("保存形式 5 では保存できません.");
}

void TestSave::whatCannotBeWrittenIsSaidBeforeTheDialog() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, emptyPage);
    QFETCH(QString, message);
    const QString settingsFile = fudena::findAppPaths().settings.file;
    if (!settings.isEmpty()) {
        gui::writeFile(settingsFile, settings);
        // The window from init() was made before this file existed, so another one has to be
        // constructed to pick up the stored format.
        m_form = std::make_unique<TForm1>(fudena::findAppPaths());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    // From here on the file is removed even when a check fails, so the odd format does not reach a
    // later test.
    const auto removeSettings = qScopeGuard([&] { QFile::remove(settingsFile); });
    if (emptyPage) {
        // The page takes its size from the paint box, so a box of height 0 gives a page of height
        // 0.
        m_form->paintBox()->resize(m_form->paintBox()->width(), 0);
        QCOMPARE(m_form->page()->height(), 0);
    }
    // A name the user would have chosen, over a picture that is already there.
    const QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("pic.bmp"));
    gui::writeFile(existing, "old picture");
    // Set directly on the dialog object, as if an earlier save had left this name behind.
    m_form->saveDialog().setFileName(existing);

    bool dialogShown = false;
    // The check runs only inside a modal loop (the save dialog's, should one come up); the
    // context ends the pending call with this test, so that it cannot fire into a later one.
    const QObject context;
    QTimer::singleShot(0, &context, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogShown = true;
            modal->close();
        }
    });
    saveItem()->trigger();

    QVERIFY2(!dialogShown, "the save dialog was shown");
    // Comparing the whole list also proves that the message came once and with no other error.
    QCOMPARE(m_reporter.texts, QStringList{message});
    QCOMPARE(m_beeper.warnings, 0);  // no overwrite question either
    QCOMPARE(gui::readFile(existing), QByteArray("old picture"));
    // The listing would show a second file written beside the old one, which the content check
    // alone would miss.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pic.bmp")});
}

// Supplies main() with an application object and runs the private slots as tests. The generated
// .moc file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestSave)
#include "test_save.moc"
