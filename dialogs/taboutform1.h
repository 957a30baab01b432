// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutForm1;
}

namespace fudena {

// The About command: shows the about dialog modally over `mainWindow`.
void runAboutDialog(QWidget* mainWindow);

}  // namespace fudena

// The about box: the program's name, icon and version, the copyright line and the site link.
// It changes nothing in the program.
class TAboutForm1 : public QDialog {
    Q_OBJECT

public:
    // `owner` is the main window; the dialog is placed relative to it.
    explicit TAboutForm1(QWidget* owner);
    ~TAboutForm1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void composeDialog();
    void FormCreate();
    void Label4Click();

    std::unique_ptr<Ui::TAboutForm1> ui;
    bool m_linkPressed = false;
};

// The dialog while the About command shows it, otherwise nullptr.
extern TAboutForm1* AboutForm1;
