// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace fudena {

// Adds to Qt's file dialogs a save dialog that remembers its name and filter and adds no
// extension: Qt's QFileDialog, except on Windows, where the shell's own dialog takes its place
// wherever it can be shown (Qt's native one adds extensions: tsavedialog_win.cpp says why).
//
// The save-file dialog as the save command uses it: a "description|pattern|..." filter, a file
// name (folder included) and a 1-based filter index that it remembers between openings, no
// default extension and no overwrite question of its own.
class TSaveDialog {
public:
    void setFilter(const QString& filter) { m_filter = filter; }
    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // Shows the dialog modally (as showModal does) and runs `confirmed` once the user has
    // confirmed a name, which fileName() then gives. A cancel changes nothing and runs nothing.
    void execute(QWidget* owner, std::function<void()> confirmed);

private:
    QString m_filter;
    QString m_fileName;
    int m_filterIndex = 1;
};

}  // namespace fudena
