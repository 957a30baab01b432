// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "app/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>

#include "app/confirmwarning.h"
#include "app/toolbar.h"
#include "dialogs/japanesefont.h"
#include "dialogs/taboutform1.h"
#include "dialogs/tsettingform1.h"
#include "export/savecommand.h"
#include "export/saveformat.h"
#include "platform/core/displaychoice.h"
#include "platform/core/pagebitmap.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/menuopenevent.h"
#include "platform/widgets/pixelicon.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/ticktimer.h"
#include "platform/widgets/tsavedialog.h"
#include "platform/widgets/windowbounds.h"
#include "settings/tinifile.h"
#include "ui_tform1.h"

using fudena::PaintBox;

TForm1* Form1 = nullptr;

TForm1::TForm1(fudena::AppPaths paths, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TForm1>()),
      SaveDialog1(std::make_unique<fudena::TSaveDialog>()),
      FPaths(std::move(paths)) {
    // The pictures are compiled into this library, which a static link would otherwise drop.
    Q_INIT_RESOURCE(fudena);
    fudena::installJapaneseFont();
    ui->setupUi(this);
    composeWindow();
    fudena::guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

fudena::PaintBox* TForm1::paintBox() const {
    return ui->PaintBox1;
}

void TForm1::composeWindow() {
    setFont(fudena::uiFont());
    const QIcon icon(QStringLiteral(":/images/fudena.png"));
    // Boxes with no window to own them (an error while this one is made) show the plain picture.
    QApplication::setWindowIcon(icon);
    setWindowIcon(fudena::pixelIcon(icon));
    fudena::composeToolBar(*ui->ToolBar1);

    PopupMenu1 = new QMenu(this);
    // An item of its own, without a shortcut; its check mark is set each time the pop-up opens.
    PopupMenu1->addAction(ui->Bold2);

    Timer1 = new fudena::TickTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &fudena::TickTimer::ticked, this,
            fudena::guardedHandler(this, &TForm1::Timer1Timer));

    connect(new fudena::MenuOpenEvent(ui->Option1), &fudena::MenuOpenEvent::opening, this,
            &TForm1::Option1Click);
    connect(new fudena::MenuOpenEvent(PopupMenu1), &fudena::MenuOpenEvent::opening, this,
            &TForm1::PopupMenu1Popup);
    connect(ui->PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ui->PaintBox1->mapToGlobal(pos)); });
    bindCommands();
}

void TForm1::bindCommands() {
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {ui->New1, &TForm1::New1Click},
        {ui->SaveAs1, &TForm1::SaveAs1Click},
        {ui->Quit1, &TForm1::Quit1Click},
        {ui->Rec1, &TForm1::Rec1Click},
        {ui->Play1, &TForm1::Play1Click},
        {ui->Stop1, &TForm1::Stop1Click},
        // The Option menu's item, with its tool button, and the pop-up menu's.
        {ui->Bold1, &TForm1::Bold1Click},
        {ui->Bold2, &TForm1::Bold2Click},
        {ui->Readme1, &TForm1::Readme1Click},
        {ui->Preferences1, &TForm1::Preferences1Click},
        {ui->About1, &TForm1::About1Click},
    };
    // Every handler runs behind the error report: a platform error abandons the handler, is
    // shown, and the program goes on.
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, fudena::guardedHandler(this, handler));

    PaintBox* box = ui->PaintBox1;
    connect(box, &PaintBox::exposed, this, fudena::guardedHandler(this, &TForm1::PaintBox1Paint));
    connect(box, &PaintBox::mouseDown, this,
            fudena::guardedHandler(this, &TForm1::PaintBox1MouseDown));
    connect(box, &PaintBox::mouseMoved, this,
            fudena::guardedHandler(this, &TForm1::PaintBox1MouseMove));
    connect(box, &PaintBox::mouseUp, this, fudena::guardedHandler(this, &TForm1::PaintBox1MouseUp));
    connect(box, &PaintBox::resized, this, fudena::guardedHandler(this, &TForm1::FormResize));
}

void TForm1::FormCreate() {
    const fudena::MainSettings settings =
        fudena::loadMainSettings(fudena::settingsFile(FPaths.settings));
    fudena::setOuterBounds(*this, settings.bounds);
    FStartMaximized = settings.maximized;
    FBrush.setBold(settings.bold);
    FSaveOptions = {settings.saveFType, settings.jpegQuality};
    // Not shown yet: this only records the state, and the bounds above are the restored ones.
    setWindowState(FStartMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
    ui->Readme1->setEnabled(FPaths.guide.found);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The page is made once, as the window first appears; later show events (a restore from the
    // task bar) change nothing.
    if (!FPage)
        fudena::guarded([this] { FormShow(); });
}

void TForm1::FormShow() {
    auto page = std::make_unique<fudena::PageBitmap>();
    page->setWidth(ui->PaintBox1->width());
    page->setHeight(ui->PaintBox1->height());
    FPage = std::move(page);
    FBrush.setTargets(&ui->PaintBox1->canvas(), &FPage->canvas());
    showBold();
}

void TForm1::FormResize() {
    if (!FPage || !isVisible())
        return;
    FPage->setWidth(ui->PaintBox1->width());
    FPage->setHeight(ui->PaintBox1->height());
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    fudena::guarded([&] { canClose = FormCloseQuery(); });
    event->setAccepted(canClose);
}

bool TForm1::FormCloseQuery() {
    fudena::TIniFile ini = fudena::settingsFile(FPaths.settings);
    // Where the window system keeps a window's position to itself, the stored one stays.
    fudena::saveMainSettings(ini, isMaximized(), fudena::outerBounds(*this), FBrush.bold(),
                             fudena::windowSystemPlacesWindows());
    return true;
}

void TForm1::New1Click() {
    PaintBox* box = ui->PaintBox1;
    box->canvas().fillWhite(QRect(0, 0, box->width(), box->height()));
    if (FPage)
        FPage->canvas().fillWhite(QRect(0, 0, FPage->width(), FPage->height()));
}

void TForm1::SaveAs1Click() {
    // The format is read before the dialog (for its filter) and after it (for the extension);
    // nothing in between can change it.
    const int saveFType = FSaveOptions.saveFType;
    fudena::checkSavable(saveFType, FPage ? QSize(FPage->width(), FPage->height()) : QSize());
    SaveDialog1->setFilter(fudena::saveFilter(saveFType));
    SaveDialog1->execute(this, [this, saveFType] {
        // The dialog offers the extended name next time.
        const QString fileName = fudena::withSaveExtension(SaveDialog1->fileName(), saveFType);
        SaveDialog1->setFileName(fileName);
        const QString question = fudena::overwriteQuestion(fileName);
        if (question.isNull())
            SaveImage(fileName);
        else
            fudena::confirmWarning(question, [this, fileName] { SaveImage(fileName); });
    });
}

void TForm1::SaveImage(const QString& fileName) {
    fudena::saveImage(FPage->image(), FSaveOptions.saveFType, FSaveOptions.jpegQuality, fileName);
}

void TForm1::Quit1Click() {
    close();
}

void TForm1::Option1Click() {
    showBold();
}

void TForm1::PopupMenu1Popup() {
    ui->Bold2->setChecked(FBrush.bold());
}

void TForm1::Bold1Click() {
    FBrush.setBold(!FBrush.bold());
    showBold();
}

void TForm1::Bold2Click() {
    Bold1Click();
}

void TForm1::showBold() {
    // The Option menu's item and the tool button are one action; the pop-up's item is set as the
    // pop-up opens.
    ui->Bold1->setChecked(FBrush.bold());
}

void TForm1::Readme1Click() {
    fudena::shellOpen(FPaths.guide.path, this);
}

void TForm1::Preferences1Click() {
    fudena::runSettingDialog(
        this, FPaths.settings, FSaveOptions,
        [this](const QSize& size) { fudena::setOuterSize(*this, size); },
        [this](const fudena::SaveOptions& chosen) { FSaveOptions = chosen; });
}

void TForm1::About1Click() {
    fudena::runAboutDialog(this);
}

void TForm1::Rec1Click() {
    ui->New1->trigger();
    FRecorder.startRecording();
    setTicking(true);
}

void TForm1::Play1Click() {
    ui->New1->trigger();
    FBrush.ResetPen();
    // Nothing recorded: there is nothing to replay, and the caption keeps what it shows.
    if (!FRecorder.startPlayback()) {
        FBrush.setDown(false);
        return;
    }
    setTicking(true);
}

void TForm1::Stop1Click() {
    FRecorder.stop();
    FBrush.lift();
    setTicking(false);
}

void TForm1::setTicking(bool on) {
    // Record and Play stay off while either runs; Stop is always there.
    Timer1->setEnabled(on);
    ui->Rec1->setEnabled(!on);
    ui->Play1->setEnabled(!on);
}

void TForm1::Timer1Timer() {
    const fudena::Recorder::Tick tick =
        FRecorder.tick(FBrush, [this] { return ui->PaintBox1->pointerPosition(); });
    if (tick.caption)
        setWindowTitle(fudena::recorderCaption(*tick.caption));
    if (tick.full)
        fudena::beep(fudena::BeepKind::Default);
    if (tick.ended)
        setTicking(false);
}

void TForm1::PaintBox1MouseDown(PaintBox::Button button, Qt::KeyboardModifiers, int x, int y) {
    FBrush.press(button == PaintBox::Button::Left, x, y);
}

void TForm1::PaintBox1MouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (!FRecorder.recording())
        FBrush.StrokeTo(x, y);
}

void TForm1::PaintBox1MouseUp(PaintBox::Button button, Qt::KeyboardModifiers, int, int) {
    FBrush.release(button == PaintBox::Button::Left);
}

void TForm1::PaintBox1Paint() {
    if (!FPage)
        return;
    // One block copy of a screen-sized rectangle; the exposed region clips it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->size() : ui->PaintBox1->size();
    ui->PaintBox1->canvas().copyFrom(FPage->image(), QRect(QPoint(0, 0), screenSize));
}
