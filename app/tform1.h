#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

#include "platform/paintbox.h"

class QMenu;
class QAction;

namespace fudena {
class PageBitmap;
class TickTimer;
class TSaveDialog;
}  // namespace fudena

namespace Ui {
class TForm1;
}

// The main window: it owns the program's state under its given names and conducts the brush,
// the page, the recorder and the writers; its handlers stay short.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Read access for the rest of the program and for tests.
    bool bold() const { return FBold; }
    bool penDown() const { return FPenDown; }
    int penWidth() const { return FPenWidth; }
    const fudena::PageBitmap* page() const { return FPage.get(); }
    fudena::PaintBox* paintBox() const;
    QAction* action(const char* name) const;
    QMenu* popupMenu() const { return PopupMenu1; }
    const QString& readmePath() const { return FReadmePath; }
    fudena::TickTimer* timer() const { return Timer1; }
    fudena::TSaveDialog& saveDialog() const { return *SaveDialog1; }
    bool recording() const { return FRecording; }
    bool playing() const { return FPlaying; }
    int sampleCount() const { return FSampleCount; }
    int saveFType() const { return FSaveFType; }
    int jpegQuality() const { return FJpegQuality; }

    // The close query alone, for a session that ends whatever it answers; a failed write is
    // raised to the caller.
    void runCloseQuery() { FormCloseQuery(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Events of the window.
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();

    // Commands.
    void Quit1Click();
    void New1Click();
    void NewToolBtn1Click();
    void SaveAs1Click();
    void SaveAsToolBtn1Click();
    void Option1Click();
    void Bold1Click();
    void Bold2Click();
    void BoldToolBtn1Click();
    void PopupMenu1Popup();
    void Readme1Click();
    void Rec1Click();
    void Play1Click();
    void Stop1Click();
    void RecToolBtn1Click();
    void PlayToolBtn1Click();
    void StopToolBtn1Click();
    void Preferences1Click();
    void SettingToolBtn1Click();
    void About1Click();

    // The drawing area.
    void PaintBox1MouseDown(fudena::PaintBox::Button button, Qt::KeyboardModifiers shift, int x,
                            int y);
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseUp(fudena::PaintBox::Button button, Qt::KeyboardModifiers shift, int x,
                          int y);
    void PaintBox1Paint();
    void Timer1Timer();

    // The brush.
    void StrokeTo(const int& X, const int& Y);
    void ResetPen();
    void toggleBold();

    // Saving.
    void saveCommand();
    void SaveImage(const QString& fileName);

    // The recorder.
    void StartRecording();
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    void setRecordAndPlayEnabled(bool enabled);
    std::optional<QPoint> cursorInDrawingArea() const;

    void composeWindow();

    std::unique_ptr<Ui::TForm1> ui;
    QMenu* PopupMenu1 = nullptr;
    fudena::TickTimer* Timer1 = nullptr;
    std::unique_ptr<fudena::TSaveDialog> SaveDialog1;

    bool FPenDown = false;
    int FPenWidth = 0;
    std::unique_ptr<fudena::PageBitmap> FPage;
    bool FStartMaximized = false;
    bool FBold = false;
    bool FRecording = false;
    bool FPlaying = false;
    int FSampleCount = 0;
    int FPlayIndex = 0;
    QString FReadmePath;
    int FSaveFType = 0;
    int FJpegQuality = 100;
};

// The one main window, created by the program entry.
extern TForm1* Form1;
