// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/paths/settingspath.h"
#include "settings/settings.h"

namespace Ui {
class TSettingForm1;
}

// The settings dialog: the save format and JPEG compression rate, chosen with OK, and a
// window size applied to the main window at once with Set. All its state lives in its
// controls; it starts afresh from the values it is given and the settings file each time.
class TSettingForm1 : public QDialog {
    Q_OBJECT

public:
    // `settings` is the file OK and Set write; `current` is what the main window uses now;
    // `setWindowSize` applies Set's size to it.
    TSettingForm1(QWidget* mainWindow, fudena::SettingsLocation settings,
                  const fudena::SaveOptions& current,
                  std::function<void(const QSize&)> setWindowSize);
    ~TSettingForm1() override;

    // What OK stored in the settings file; nullopt until then.
    const std::optional<fudena::SaveOptions>& chosen() const { return m_chosen; }

private:
    void FormCreate();
    void JpegTrackBar1Change();
    void OKBtn1Click();
    void FormatRadioGroup1Click();
    void SetWinSizeBtn1Click();

    void composeDialog();
    void bindEvents();
    void enableJpegControls();

    std::unique_ptr<Ui::TSettingForm1> ui;
    QWidget* m_mainWindow;
    const fudena::SettingsLocation m_settings;
    fudena::SaveOptions m_current;
    std::function<void(const QSize&)> m_setWindowSize;
    std::optional<fudena::SaveOptions> m_chosen;
};

// The dialog while the Preferences command shows it, else nullptr.
extern TSettingForm1* SettingForm1;

namespace fudena {

// The Preferences command: shows the settings dialog modally over `mainWindow` (showModal),
// starting from `current` and the file at `settings`. Once it is closed, hands `chosen` the
// format and quality that OK stored there; left another way, it calls nothing. Set writes the
// entered size and, unless the main window is maximized, hands it to `setWindowSize` at once.
void runSettingDialog(QWidget* mainWindow, const SettingsLocation& settings,
                      const SaveOptions& current, std::function<void(const QSize&)> setWindowSize,
                      std::function<void(const SaveOptions&)> chosen);

}  // namespace fudena
