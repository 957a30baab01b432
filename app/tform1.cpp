#include "app/tform1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include "platform/japanesefont.h"
#include "app/mainsettings.h"
#include "brush/brush.h"
#include "dialogs/taboutform1.h"
#include "dialogs/tsettingform1.h"
#include "export/saveimage.h"
#include "export/savename.h"
#include "platform/beep.h"
#include "platform/cursorpos.h"
#include "platform/errorreport.h"
#include "platform/menuopenevent.h"
#include "platform/messagedlgdefbutton.h"
#include "platform/pagebitmap.h"
#include "platform/settingspath.h"
#include "platform/shell.h"
#include "platform/ticktimer.h"
#include "platform/tinifile.h"
#include "platform/tsavedialog.h"
#include "platform/windowbounds.h"
#include "recorder/strokesamples.h"
#include "ui_tform1.h"

using fudena::PaintBox;

TForm1* Form1 = nullptr;

namespace {

// Every handler runs behind the error report: a platform error abandons the handler, is shown,
// and the program goes on.
template <typename Handler>
void bindClick(QAction* action, TForm1* form, Handler handler) {
    QObject::connect(action, &QAction::triggered, form, [handler] { fudena::guarded(handler); });
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TForm1>()),
      SaveDialog1(std::make_unique<fudena::TSaveDialog>()) {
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

QAction* TForm1::action(const char* name) const {
    return findChild<QAction*>(QLatin1String(name));
}

void TForm1::composeWindow() {
    setFont(fudena::designedFont());

    // The tool bar as designed: 29 pixels high, raised 23 x 22 buttons, 8-pixel separators.
    ui->ToolBar1->setFixedHeight(29);
    ui->ToolBar1->setStyleSheet(
        QStringLiteral("QToolBar { border: none; border-top: 1px solid palette(mid); spacing: 0px;"
                       " padding: 0px 0px 0px 2px; background-color: palette(button); }"
                       "QToolBar::separator { width: 8px; }"));
    for (QAction* action : ui->ToolBar1->actions()) {
        if (auto* button = qobject_cast<QToolButton*>(ui->ToolBar1->widgetForAction(action))) {
            button->setAutoRaise(false);
            button->setFixedSize(23, 22);
        }
    }
    // Name the separators as the rest of the program knows them.
    const auto nameSeparator = [](QMenu* menu, const char* name) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                action->setObjectName(QLatin1String(name));
        }
    };
    nameSeparator(ui->File2, "N1");
    nameSeparator(ui->Help1, "N2");
    nameSeparator(ui->Option1, "N3");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui->Bold2);

    Timer1 = new fudena::TickTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->onTimer = [this] { fudena::guarded([this] { Timer1Timer(); }); };

    new fudena::MenuOpenEvent(ui->Option1, [this] { Option1Click(); });
    new fudena::MenuOpenEvent(PopupMenu1, [this] { PopupMenu1Popup(); });
    connect(ui->PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ui->PaintBox1->mapToGlobal(pos)); });

    bindClick(ui->New1, this, [this] { New1Click(); });
    bindClick(ui->SaveAs1, this, [this] { SaveAs1Click(); });
    bindClick(ui->Quit1, this, [this] { Quit1Click(); });
    bindClick(ui->Rec1, this, [this] { Rec1Click(); });
    bindClick(ui->Play1, this, [this] { Play1Click(); });
    bindClick(ui->Stop1, this, [this] { Stop1Click(); });
    bindClick(ui->Bold1, this, [this] { Bold1Click(); });
    bindClick(ui->Preferences1, this, [this] { Preferences1Click(); });
    bindClick(ui->Readme1, this, [this] { Readme1Click(); });
    bindClick(ui->About1, this, [this] { About1Click(); });
    bindClick(ui->Bold2, this, [this] { Bold2Click(); });
    bindClick(ui->NewToolBtn1, this, [this] { NewToolBtn1Click(); });
    bindClick(ui->SaveAsToolBtn1, this, [this] { SaveAsToolBtn1Click(); });
    bindClick(ui->BoldToolBtn1, this, [this] { BoldToolBtn1Click(); });
    bindClick(ui->SettingToolBtn1, this, [this] { SettingToolBtn1Click(); });
    bindClick(ui->RecToolBtn1, this, [this] { RecToolBtn1Click(); });
    bindClick(ui->PlayToolBtn1, this, [this] { PlayToolBtn1Click(); });
    bindClick(ui->StopToolBtn1, this, [this] { StopToolBtn1Click(); });

    PaintBox* box = ui->PaintBox1;
    box->onPaint = [this] { fudena::guarded([this] { PaintBox1Paint(); }); };
    box->onMouseDown = [this](PaintBox::Button b, Qt::KeyboardModifiers s, int x, int y) {
        fudena::guarded([&] { PaintBox1MouseDown(b, s, x, y); });
    };
    box->onMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        fudena::guarded([&] { PaintBox1MouseMove(s, x, y); });
    };
    box->onMouseUp = [this](PaintBox::Button b, Qt::KeyboardModifiers s, int x, int y) {
        fudena::guarded([&] { PaintBox1MouseUp(b, s, x, y); });
    };
    box->onResized = [this] { fudena::guarded([this] { FormResize(); }); };
}

// ---- window events ----

void TForm1::FormCreate() {
    const fudena::MainSettings settings =
        fudena::loadMainSettings(fudena::TIniFile(fudena::settingsPath()));
    fudena::setOuterBounds(*this, settings.bounds);
    FStartMaximized = settings.maximized;
    FBold = settings.bold;
    FSaveFType = settings.saveFType;
    FJpegQuality = settings.jpegQuality;
    // Not shown yet: this only records the state, and the bounds above are the restored ones.
    setWindowState(FStartMaximized ? Qt::WindowMaximized : Qt::WindowNoState);

    FReadmePath = QDir::currentPath() + QStringLiteral("/readme.txt");
    ui->Readme1->setEnabled(QFileInfo(FReadmePath).isFile());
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
    ui->BoldToolBtn1->setChecked(FBold);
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
    if (canClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TForm1::FormCloseQuery() {
    fudena::TIniFile ini(fudena::settingsPath());
    fudena::saveMainSettings(ini, isMaximized(), fudena::outerBounds(*this), FBold);
    return true;
}

// ---- commands ----

void TForm1::Quit1Click() {
    close();
}

void TForm1::New1Click() {
    PaintBox* box = ui->PaintBox1;
    box->canvas().fillWhite(QRect(0, 0, box->width(), box->height()));
    if (FPage)
        FPage->canvas().fillWhite(QRect(0, 0, FPage->width(), FPage->height()));
}

void TForm1::NewToolBtn1Click() {
    New1Click();
}

void TForm1::SaveAs1Click() {
    saveCommand();
}

void TForm1::SaveAsToolBtn1Click() {
    saveCommand();
}

void TForm1::saveCommand() {
    // The format is read before the dialog (for its filter) and after it (for the extension);
    // nothing in between can change it.
    const QString filter = fudena::saveFilter(FSaveFType);
    if (!filter.isNull())
        SaveDialog1->setFilter(filter);
    if (!SaveDialog1->execute(this))
        return;

    const QString typed = SaveDialog1->fileName();
    const QString extended = fudena::withSaveExtension(typed, FSaveFType);
    if (extended != typed)
        SaveDialog1->setFileName(extended);
    const QString fileName = SaveDialog1->fileName();

    // A folder of that name counts as absent; writing then fails with the create error.
    if (QFileInfo(fileName).isFile()) {
        fudena::beep(fudena::BeepKind::Warning);
        const QString question = fileName + QStringLiteral("は既に存在します。\r\n上書きしますか?");
        if (MessageDlgDefButton(question, fudena::MsgDlgType::Warning,
                                fudena::MsgDlgBtn::Yes | fudena::MsgDlgBtn::No, 0,
                                2) != fudena::ModalYes) {
            return;
        }
    }
    SaveImage(fileName);
}

void TForm1::SaveImage(const QString& fileName) {
    if (!FPage)
        return;
    fudena::saveImage(FPage->image(), FSaveFType, FJpegQuality, fileName);
}

void TForm1::Option1Click() {
    ui->Bold1->setChecked(FBold);
}

void TForm1::PopupMenu1Popup() {
    ui->Bold2->setChecked(FBold);
}

void TForm1::toggleBold() {
    FBold = !FBold;
    ui->Bold1->setChecked(FBold);
    ui->BoldToolBtn1->setChecked(FBold);
}

void TForm1::Bold1Click() {
    toggleBold();
}

void TForm1::Bold2Click() {
    toggleBold();
}

void TForm1::BoldToolBtn1Click() {
    toggleBold();
}

void TForm1::Readme1Click() {
    fudena::shell().open(FReadmePath, this);
}

void TForm1::Preferences1Click() {
    fudena::runSettingDialog(this, FSaveFType, FJpegQuality);
}

void TForm1::SettingToolBtn1Click() {
    fudena::runSettingDialog(this, FSaveFType, FJpegQuality);
}

void TForm1::About1Click() {
    fudena::runAboutDialog(this);
}

// ---- the recorder ----

void TForm1::Rec1Click() {
    ui->New1->trigger();
    StartRecording();
}

void TForm1::RecToolBtn1Click() {
    Rec1Click();
}

void TForm1::Play1Click() {
    ui->New1->trigger();
    ResetPen();
    // Nothing recorded: there is nothing to replay, and the caption keeps what it shows.
    if (FSampleCount == 0) {
        FPenDown = false;
        return;
    }
    StartPlayback();
}

void TForm1::PlayToolBtn1Click() {
    Play1Click();
}

void TForm1::Stop1Click() {
    FRecording = false;
    FPlaying = false;
    FPenDown = false;
    ResetPen();
    StopRecording();
}

void TForm1::StopToolBtn1Click() {
    Stop1Click();
}

void TForm1::StartRecording() {
    FSampleCount = 0;
    FRecording = true;
    Timer1->setEnabled(true);
    setRecordAndPlayEnabled(false);
}

void TForm1::StopRecording() {
    Timer1->setEnabled(false);
    setRecordAndPlayEnabled(true);
}

void TForm1::StartPlayback() {
    FPlaying = true;
    Timer1->setEnabled(true);
    FPlayIndex = 0;
    setRecordAndPlayEnabled(false);
}

void TForm1::StopPlayback() {
    StopRecording();
}

void TForm1::setRecordAndPlayEnabled(bool enabled) {
    ui->Rec1->setEnabled(enabled);
    ui->RecToolBtn1->setEnabled(enabled);
    ui->Play1->setEnabled(enabled);
    ui->PlayToolBtn1->setEnabled(enabled);
}

std::optional<QPoint> TForm1::cursorInDrawingArea() const {
    const std::optional<QPoint> screen = fudena::cursorPos();
    if (!screen)
        return std::nullopt;
    // The drawing area's own mapping, so the ink lands under the pointer whatever the heights
    // of this desktop's frame, menu bar and tool bar.
    return ui->PaintBox1->mapFromGlobal(*screen);
}

void TForm1::Timer1Timer() {
    if (FRecording) {
        // No pointer position, no sample: the tick is skipped. The point drawn is the point
        // stored; a second reading after the step would let the replay drift from the recording
        // whenever the pointer moves within a tick.
        const std::optional<QPoint> target = cursorInDrawingArea();
        if (!target)
            return;
        StrokeTo(target->x(), target->y());
        StrokeSamples[FSampleCount] = {target->x(), target->y(),
                                       FPenDown ? std::uint8_t{1} : std::uint8_t{0}};
        ++FSampleCount;
        setWindowTitle(fudena::recorderCaption(FSampleCount));
        if (FSampleCount > fudena::kLastStrokeSampleIndex) {
            fudena::beep(fudena::BeepKind::Default);
            Timer1->setEnabled(false);
            FRecording = false;
            StopRecording();
            return;
        }
    }
    if (FPlaying) {
        const TStrokeSample& s = StrokeSamples[FPlayIndex];
        FPenDown = s.Down != 0;
        StrokeTo(s.X, s.Y);
        ++FPlayIndex;
        setWindowTitle(fudena::recorderCaption(FSampleCount - FPlayIndex));
        if (FPlayIndex > FSampleCount - 1) {
            FPlaying = false;
            Timer1->setEnabled(false);
            FPenDown = false;
            ResetPen();
            StopPlayback();
        }
    }
}

// ---- the drawing area ----

void TForm1::PaintBox1MouseDown(PaintBox::Button button, Qt::KeyboardModifiers, int x, int y) {
    if (!FPage)
        return;
    if (fudena::brush::press(ui->PaintBox1->canvas(), FPage->canvas(),
                             button == PaintBox::Button::Left, x, y)) {
        FPenDown = true;
    }
}

void TForm1::PaintBox1MouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (!FRecording)
        StrokeTo(x, y);
}

void TForm1::PaintBox1MouseUp(PaintBox::Button button, Qt::KeyboardModifiers, int, int) {
    if (button == PaintBox::Button::Left)
        FPenDown = false;
}

void TForm1::PaintBox1Paint() {
    if (!FPage)
        return;
    // One block copy of a screen-sized rectangle; the exposed region clips it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->size() : ui->PaintBox1->size();
    ui->PaintBox1->canvas().copyFrom(FPage->image(), QRect(QPoint(0, 0), screenSize));
}

void TForm1::StrokeTo(const int& X, const int& Y) {
    if (!FPage)
        return;
    fudena::brush::strokeTo(ui->PaintBox1->canvas(), FPage->canvas(), FPenWidth, FPenDown, FBold, X,
                            Y);
}

void TForm1::ResetPen() {
    if (!FPage)
        return;
    fudena::brush::resetPen(ui->PaintBox1->canvas(), FPage->canvas(), FPenWidth);
}
