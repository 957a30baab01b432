// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

#include "brush/brush.h"
#include "platform/paths/apppaths.h"
#include "platform/widgets/paintbox.h"
#include "recorder/recorder.h"
#include "settings/settings.h"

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

// The main window: it owns the window, the page and the commands, and conducts the brush, the
// recorder, the settings and the writers; its handlers stay short.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // `paths` says where the settings file and the guide are, for the whole run.
    explicit TForm1(fudena::AppPaths paths, QWidget* parent = nullptr);
    ~TForm1() override;

    // Read access for the rest of the program and for tests.
    bool bold() const { return FBrush.bold(); }
    bool penDown() const { return FBrush.down(); }
    int penWidth() const { return FBrush.width(); }
    const fudena::Recorder& recorder() const { return FRecorder; }
    bool recording() const { return FRecorder.recording(); }
    bool playing() const { return FRecorder.playing(); }
    int sampleCount() const { return FRecorder.sampleCount(); }
    int saveFType() const { return FSaveOptions.saveFType; }
    int jpegQuality() const { return FSaveOptions.jpegQuality; }
    const fudena::PageBitmap* page() const { return FPage.get(); }
    fudena::PaintBox* paintBox() const;
    // A command by its component name; a tool button's or the pop-up item's name gives the
    // command it shows.
    QAction* action(const char* name) const;
    QMenu* popupMenu() const { return PopupMenu1; }
    const QString& readmePath() const { return FPaths.guide.path; }
    fudena::TickTimer* timer() const { return Timer1; }
    fudena::TSaveDialog& saveDialog() const { return *SaveDialog1; }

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

    // Commands; a tool button shows the same command as its menu item.
    void New1Click();
    void SaveAs1Click();
    void Quit1Click();
    void Rec1Click();
    void Play1Click();
    void Stop1Click();
    void Bold1Click();
    void Option1Click();
    void PopupMenu1Popup();
    void Preferences1Click();
    void Readme1Click();
    void About1Click();

    // The drawing area and the recorder's timer.
    void PaintBox1MouseDown(fudena::PaintBox::Button button, Qt::KeyboardModifiers shift, int x,
                            int y);
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseUp(fudena::PaintBox::Button button, Qt::KeyboardModifiers shift, int x,
                          int y);
    void PaintBox1Paint();
    void Timer1Timer();

    void SaveImage(const QString& fileName);
    // The recorder's timer on or off, and the commands that may start it off or on.
    void setTicking(bool on);

    // The bold switch's check mark and tool button from FBrush.
    void showBold();

    void composeWindow();
    void bindCommands();

    std::unique_ptr<Ui::TForm1> ui;
    QMenu* PopupMenu1 = nullptr;
    fudena::TickTimer* Timer1 = nullptr;
    std::unique_ptr<fudena::TSaveDialog> SaveDialog1;

    std::unique_ptr<fudena::PageBitmap> FPage;
    fudena::Brush FBrush;
    fudena::Recorder FRecorder;
    fudena::SaveOptions FSaveOptions;
    bool FStartMaximized = false;
    const fudena::AppPaths FPaths;
};

// The one main window, created by the program entry.
extern TForm1* Form1;
