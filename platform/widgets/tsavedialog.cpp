// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/tsavedialog.h"

#include <QFileInfo>

#include "platform/widgets/tsavedialog_parts.h"

namespace fudena {
namespace savedialog {

std::vector<FilterEntry> filterEntries(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    std::vector<FilterEntry> entries;
    // Pairs are taken two parts at a time, so "A|*.a|B" has three parts and gives one entry, and
    // an empty filter gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.push_back({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return entries;
}

Request request(const QString& filter, const QString& fileName, int filterIndex) {
    Request request;
    request.entries = filterEntries(filter);
    const int count = static_cast<int>(request.entries.size());
    // With two entries, an index of 3 or 0 becomes 1; without entries it stays 0.
    if (count > 0)
        request.entry = filterIndex >= 1 && filterIndex <= count ? filterIndex : 1;
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        // A relative name is resolved against the process's current folder.
        request.folder = info.absolutePath();
        request.name = info.fileName();
    }
    return request;
}

}  // namespace savedialog

void TSaveDialog::execute(QWidget* owner, std::function<void()> confirmed) {
    savedialog::Request request = savedialog::request(m_filter, m_fileName, m_filterIndex);
    const int entries = static_cast<int>(request.entries.size());
    // The callback keeps `this`, so this object must live until the dialog has answered.
    auto answered = [this, entries, confirmed = std::move(confirmed)](
                        const std::optional<savedialog::Answer>& answer) {
        if (!answer)
            return;
        m_fileName = answer->fileName;
        // An entry of 0 or beyond the list keeps the previously remembered index.
        if (answer->entry >= 1 && answer->entry <= entries)
            m_filterIndex = answer->entry;
        // Runs last, so that fileName() already gives the new name.
        confirmed();
    };
#ifdef Q_OS_WIN
    std::optional<savedialog::Answer> answer;
    // True with an empty answer is a cancel, which must not open the second dialog.
    if (savedialog::shellDialog(owner, request, answer)) {
        answered(answer);
        return;
    }
#endif
    if (request.folder.isEmpty())
        request.folder = savedialog::startingFolder();
    savedialog::widgetDialog(owner, request, std::move(answered));
}

}  // namespace fudena
