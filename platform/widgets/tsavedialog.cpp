#include "platform/widgets/tsavedialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace fudena {
namespace {

// "Bitmap(*.bmp)|*.BMP|All(*.*)|*.*" becomes Qt's "Bitmap(*.bmp) (*.BMP *.bmp)" entries. The
// file system is case-sensitive here, so each pattern is offered in both cases to list the same
// files as the filter's description promises.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
                if (!patterns.contains(variant))
                    patterns << variant;
            }
        }
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return entries;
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

}  // namespace

bool TSaveDialog::execute(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog everywhere, so the program behaves the same on every desktop; the
    // overwrite question is the save command's, and it adds no extension of its own.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    const QStringList filters = qtNameFilters(m_filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = m_filterIndex >= 1 && m_filterIndex <= filters.size() ? m_filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    giveTheFileTypeListAKey(dialog);
    keepTypedNameOnFilterSwitch(dialog);
    if (!m_fileName.isEmpty()) {
        const QFileInfo info(m_fileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_fileName = dialog.selectedFiles().first();
    // With the patterns hidden the dialog may name the entry by its description alone.
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (chosen == filters[i] || filters[i].startsWith(chosen + QStringLiteral(" ("))) {
            m_filterIndex = static_cast<int>(i) + 1;
            break;
        }
    }
    return true;
}

}  // namespace fudena
