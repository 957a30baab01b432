#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TSettingForm1;
}

// The settings dialog: the save format and JPEG compression rate, applied with OK, and a
// window size applied to the main window at once with Set. All its state lives in its
// controls; it starts afresh from the main window's fields and the settings file each time.
class TSettingForm1 : public QDialog {
    Q_OBJECT

public:
    // `saveFType` and `jpegQuality` are the main window's fields, which OK writes.
    TSettingForm1(QWidget* mainWindow, int& saveFType, int& jpegQuality);
    ~TSettingForm1() override;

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
    int& m_saveFType;
    int& m_jpegQuality;
};

// The dialog while the Preferences command shows it, else nullptr.
extern TSettingForm1* SettingForm1;

namespace fudena {

// The Preferences command: shows the settings dialog modally over `mainWindow`. OK stores the
// chosen format and quality in the settings file and in the two fields given; Set applies the
// entered size to the main window at once.
void runSettingDialog(QWidget* mainWindow, int& saveFType, int& jpegQuality);

// The warning shown when Set finds the main window maximized. Tests answer it with their own;
// nullptr restores the message box.
class WarningBox {
public:
    virtual ~WarningBox() = default;
    virtual void show(const QString& caption, const QString& text) = 0;
};
void setWarningBox(WarningBox* replacement);

}  // namespace fudena
