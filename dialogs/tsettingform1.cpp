// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "dialogs/tsettingform1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "dialogs/dialogframe.h"
#include "dialogs/japanesefont.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/windowbounds.h"
#include "settings/tinifile.h"
#include "ui_tsettingform1.h"

TSettingForm1* SettingForm1 = nullptr;

namespace fudena {
namespace {

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize();
}

}  // namespace

void runSettingDialog(QWidget* mainWindow, const SettingsLocation& settings,
                      const SaveOptions& current, std::function<void(const QSize&)> setWindowSize,
                      std::function<void(const SaveOptions&)> chosen) {
    showAsCurrent(
        std::make_unique<TSettingForm1>(mainWindow, settings, current, std::move(setWindowSize)),
        SettingForm1,
        std::function<void(TSettingForm1&, int)>(
            [chosen = std::move(chosen)](TSettingForm1& dialog, int) {
                if (dialog.chosen() && chosen)
                    chosen(*dialog.chosen());
            }));
}

}  // namespace fudena

TSettingForm1::TSettingForm1(QWidget* mainWindow, fudena::SettingsLocation settings,
                             const fudena::SaveOptions& current,
                             std::function<void(const QSize&)> setWindowSize)
    : QDialog(mainWindow),
      ui(std::make_unique<Ui::TSettingForm1>()),
      m_mainWindow(mainWindow),
      m_settings(std::move(settings)),
      m_current(current),
      m_setWindowSize(std::move(setWindowSize)) {
    ui->setupUi(this);
    composeDialog();
    bindEvents();
    fudena::guarded([this] { FormCreate(); });
}

TSettingForm1::~TSettingForm1() = default;

void TSettingForm1::composeDialog() {
    fudena::setDialogFrame(*this);
    setFont(fudena::uiFont());
    // The rate edit only shows the track bar's value; it looks like part of the dialog.
    QPalette palette = ui->JpegEdit1->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    ui->JpegEdit1->setPalette(palette);
    ui->JpegEdit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Labels take the width of their text, which the form's widths would cut short in a stand-in
    // face ("Width :", "Height :"), and stay clear of the field they name.
    constexpr int kGap = 2;
    const std::pair<QLabel*, QWidget*> labelled[] = {{ui->Label1, ui->JpegEdit1},
                                                     {ui->Label2, ui->WinWidthSpinEdit1},
                                                     {ui->Label3, ui->WinHeightSpinEdit1}};
    for (const auto& [label, field] : labelled) {
        label->adjustSize();
        fudena::keepLabelWithin(*label, field->x() - kGap);
    }
}

void TSettingForm1::bindEvents() {
    connect(ui->FormatRadioGroup1, &fudena::RadioGroup::itemSelected, this,
            [this] { fudena::guarded([this] { FormatRadioGroup1Click(); }); });
    // The slider reports only real changes, from the user and the program alike.
    connect(ui->JpegTrackBar1, &QSlider::valueChanged, this,
            [this] { fudena::guarded([this] { JpegTrackBar1Change(); }); });
    // OK closes only once the choice is stored: a refused write leaves it on screen to try
    // again or cancel, as the main window stays open when its close query cannot write.
    connect(ui->OKBtn1, &QPushButton::clicked, this, [this] {
        if (fudena::guarded([this] { OKBtn1Click(); }))
            accept();
    });
    connect(ui->CancelBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SetWinSizeBtn1, &QPushButton::clicked, this,
            [this] { fudena::guarded([this] { SetWinSizeBtn1Click(); }); });
}

void TSettingForm1::FormCreate() {
    move(fudena::dialogPosition(*m_mainWindow));

    const QSize screen = fudena::screenSize();
    ui->WinWidthSpinEdit1->setMaximum(screen.width());
    ui->WinHeightSpinEdit1->setMaximum(screen.height());

    const QSize size = fudena::loadDialogWindowSize(fudena::settingsFile(m_settings));
    ui->WinWidthSpinEdit1->setValue(size.width());
    ui->WinHeightSpinEdit1->setValue(size.height());

    // The items stand in the order of the stored numbers: an item's index is its format.
    ui->FormatRadioGroup1->setItemIndex(std::clamp(m_current.saveFType, -1, fudena::kSaveJpeg));

    const qint64 rate = fudena::rateOfQuality(m_current.jpegQuality);
    ui->JpegEdit1->setText(QString::number(rate));
    ui->JpegTrackBar1->setValue(int(std::clamp<qint64>(rate, 1, 100)));

    enableJpegControls();
}

void TSettingForm1::JpegTrackBar1Change() {
    ui->JpegEdit1->setText(QString::number(ui->JpegTrackBar1->value()));
}

void TSettingForm1::FormatRadioGroup1Click() {
    enableJpegControls();
}

void TSettingForm1::enableJpegControls() {
    // Without a format chosen the controls stay as they are.
    const int format = ui->FormatRadioGroup1->itemIndex();
    if (format != fudena::kSaveBmp && format != fudena::kSaveJpeg)
        return;
    const bool jpeg = format == fudena::kSaveJpeg;
    ui->Label1->setEnabled(jpeg);
    ui->JpegEdit1->setEnabled(jpeg);
    ui->JpegTrackBar1->setEnabled(jpeg);
}

void TSettingForm1::OKBtn1Click() {
    const fudena::SaveOptions chosen{ui->FormatRadioGroup1->itemIndex(),
                                     fudena::qualityOfRate(ui->JpegTrackBar1->value())};
    fudena::TIniFile ini = fudena::settingsFile(m_settings);
    fudena::saveSaveOptions(ini, chosen);
    m_chosen = chosen;
}

void TSettingForm1::SetWinSizeBtn1Click() {
    const QSize size(ui->WinWidthSpinEdit1->value(), ui->WinHeightSpinEdit1->value());
    fudena::TIniFile ini = fudena::settingsFile(m_settings);
    fudena::saveDialogWindowSize(ini, size);

    if (m_mainWindow->isMaximized()) {
        fudena::beep(fudena::BeepKind::Warning);
        fudena::messageBox()(QStringLiteral("ウィンドウが最大化状態なのでサイズ設定ができません。"),
                             fudena::MessageKind::Warning, {});
        return;
    }
    m_setWindowSize(size);
}
