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

    // Read access for tests, each to what no user sees at once.
    // The bold switch and the pen: the next stroke shows them, not the window.
    const fudena::Brush& brush() const { return FBrush; }
    // The samples, and which of recording and playing runs: both disable the same commands.
    const fudena::Recorder& recorder() const { return FRecorder; }
    // What the settings file gave: only the next settings dialog or save shows it.
    const fudena::SaveOptions& saveOptions() const { return FSaveOptions; }
    // The off-screen page, which a save writes and the drawing area is repainted from.
    const fudena::PageBitmap* page() const { return FPage.get(); }
    // The drawing area, for the pointer's events and for what it shows.
    fudena::PaintBox* paintBox() const;
    // The recorder's timer, which tests step tick by tick instead of waiting for the clock.
    fudena::TickTimer* timer() const { return Timer1; }
    // The save dialog, given a remembered name that no save could leave where saving is refused.
    fudena::TSaveDialog& saveDialog() const { return *SaveDialog1; }

    // The close query alone, for a session that ends whatever it answers (app/main.cpp); a
    // failed write is raised to the caller.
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

    // Commands. A tool button shows its menu item's action and runs that item's handler; the
    // pop-up menu's bold item is an item of its own.
    void New1Click();
    void SaveAs1Click();
    void Quit1Click();
    void Rec1Click();
    void Play1Click();
    void Stop1Click();
    void Bold1Click();
    void Bold2Click();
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

    // The bold switch's check mark in the Option menu and its tool button, from FBrush.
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
