// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// What TSaveDialog shares with the dialog of each system: the request both are given and the
// answer both give back. Qt's widget dialog is everywhere (tsavedialog_qt.cpp); the Windows
// shell's own dialog is in tsavedialog_win.cpp.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace fudena::savedialog {

// One file-type entry: "Bitmap(*.bmp)" with its patterns {"*.BMP"}; "*.JPG;*.JPEG" gives two.
struct FilterEntry {
    QString description;
    QStringList patterns;
};

// "description|pattern|description|pattern" as entries; a description without a pattern after
// it is no entry.
std::vector<FilterEntry> filterEntries(const QString& filter);

struct Request {
    std::vector<FilterEntry> entries;
    // 1-based and within the entries (the first when the remembered one is not); 0 without
    // entries.
    int entry = 0;
    // Both empty when no file name is remembered: the dialog then opens where it would.
    QString folder;
    QString name;
};

Request request(const QString& filter, const QString& fileName, int filterIndex);

struct Answer {
    QString fileName;  // absolute, with '/' between folders as everywhere else in the program
    int entry = 0;     // 1-based; 0 when the dialog cannot tell
};

// Qt's own dialog, shown as showModal() shows it; `answered` gets nothing when the user cancels.
void widgetDialog(QWidget* owner, const Request& request,
                  std::function<void(const std::optional<Answer>&)> answered);

// Where the dialog opens while no name is remembered: where it would (empty) on a desktop; in the
// browser the folder whose files become the browser's downloads.
QString startingFolder();

#ifdef Q_OS_WIN
// The shell's dialog, on the "windows" platform only. False when it cannot be shown (another
// Qt platform, no usable COM apartment), and the caller shows Qt's dialog instead; otherwise
// `answer` holds the user's choice, or nothing after a cancel.
bool shellDialog(QWidget* owner, const Request& request, std::optional<Answer>& answer);
#endif

}  // namespace fudena::savedialog
