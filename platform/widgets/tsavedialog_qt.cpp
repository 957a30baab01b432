// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Qt's own widget dialog: the save dialog on Linux, and on Windows wherever the shell's dialog
// cannot be shown (the offscreen platform of the tests).
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "platform/core/pagefiles.h"
#include "platform/widgets/modal.h"
#include "platform/widgets/tsavedialog_parts.h"

namespace fudena::savedialog {
namespace {

// The entry "Bitmap(*.bmp)" with "*.BMP" becomes Qt's "Bitmap(*.bmp) (*.BMP *.bmp)". The file
// system is case-sensitive here, so each pattern is offered in both cases to list the same files
// as the entry's description promises.
QStringList qtNameFilters(const std::vector<FilterEntry>& entries) {
    QStringList filters;
    for (const FilterEntry& entry : entries) {
        QStringList patterns;
        for (const QString& pattern : entry.patterns) {
            for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
                if (!patterns.contains(variant))
                    patterns << variant;
            }
        }
        filters << entry.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

// Switching the file-type entry makes Qt's dialog put the entry's first pattern in place of the
// typed name's suffix ("pic.bmp" becomes "pic.*"), and the save command would then append its
// own extension to that. The name stays as typed: the text is taken whenever an entry can be
// chosen next (the list of entries opens, or the entry changes, which the combo box reports
// before the activation that the dialog answers) and given back after the dialog's answer.
class TypedNameKeeper : public QObject {
public:
    TypedNameKeeper(QComboBox& types, QLineEdit& name) : QObject(&types), m_name(name) {
        types.view()->parentWidget()->installEventFilter(this);
        connect(&types, &QComboBox::currentIndexChanged, this, [this] { take(); });
        connect(&types, &QComboBox::activated, this, [this] {
            if (m_name.text() != m_typed)
                m_name.setText(m_typed);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            take();
        return false;
    }

private:
    void take() { m_typed = m_name.text(); }

    QLineEdit& m_name;
    QString m_typed;
};

// The file-type list gets an access key, as the name field has one, so the keyboard reaches it.
void giveTheFileTypeListAKey(QFileDialog& dialog) {
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類(&T):"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (label != nullptr && types != nullptr)
        label->setBuddy(types);
}

void keepTypedNameOnFilterSwitch(QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (types != nullptr && name != nullptr)
        new TypedNameKeeper(*types, *name);
}

std::optional<Answer> answerOf(const QFileDialog& dialog, int result, const QStringList& filters) {
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    Answer answer{dialog.selectedFiles().first()};
    // With the patterns hidden the dialog may name the entry by its description alone.
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (chosen == filters[i] || filters[i].startsWith(chosen + QStringLiteral(" ("))) {
            answer.entry = static_cast<int>(i) + 1;
            break;
        }
    }
    return answer;
}

}  // namespace

void widgetDialog(QWidget* owner, const Request& request,
                  std::function<void(const std::optional<Answer>&)> answered) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog, never the one Qt would borrow from the desktop: the overwrite question is
    // the save command's, and it adds no extension of its own.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    const QStringList filters = qtNameFilters(request.entries);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters[request.entry - 1]);
    }
    giveTheFileTypeListAKey(*dialog);
    keepTypedNameOnFilterSwitch(*dialog);
    if (!request.folder.isEmpty()) {
        dialog->setDirectory(request.folder);
        dialog->selectFile(request.name);
    }
    showModal(std::move(dialog),
              std::function<void(QFileDialog&, int)>(
                  [filters, answered = std::move(answered)](QFileDialog& shown, int result) {
                      answered(answerOf(shown, result, filters));
                  }));
}

}  // namespace fudena::savedialog

namespace fudena::savedialog {

QString startingFolder() {
#ifdef Q_OS_WASM
    return pagefiles::downloadFolder();
#else
    return {};
#endif
}

}  // namespace fudena::savedialog
