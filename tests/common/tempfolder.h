// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT
#pragma once

// A folder of the test's own in the system's temporary folder, for every kind of test: empty
// when the test starts, removed with all it holds when the test ends, and the current folder
// meanwhile when the test asks. Each kind's support header turns a folder that could not be made,
// or one that could not be removed, into its own framework's failure.
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testfiles {

class TempFolder {
public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The current folder goes back first: a folder still current cannot be removed everywhere.
    ~TempFolder() { leave(); }

    // False when the folder could not be made; errorString() says why.
    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_error.isEmpty() ? m_dir.errorString() : m_error; }

    QString path() const { return m_dir.path(); }
    // A path inside the folder; `name` may name folders below it ("usr/bin").
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Everything the folder holds, hidden files included, so that a file left behind shows.
    QStringList entries() const {
        return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }

    // Makes the folder the current one until leave(), or until the folder ends; false when it
    // cannot, with the reason in errorString().
    bool enter() {
        if (!isValid())
            return false;
        if (m_former.isEmpty())
            m_former = QDir::currentPath();
        if (QDir::setCurrent(path()))
            return true;
        m_error = QStringLiteral("cannot make %1 the current folder").arg(path());
        return false;
    }
    // The current folder as it was before enter(); nothing when the test never entered.
    void leave() {
        if (!m_former.isEmpty())
            QDir::setCurrent(m_former);
        m_former.clear();
    }

    // Removes the folder and all it holds now. False when anything stays behind: a file that
    // even root may not delete (the immutable attribute left on), which the test should report
    // rather than leave in the temporary folder unnoticed.
    bool remove() {
        leave();
        if (!isValid() || !QDir(path()).exists())
            return true;
        if (m_dir.remove())
            return true;
        m_error = QStringLiteral("%1 could not be removed; it still holds: %2")
                      .arg(path(), entries().join(QStringLiteral(", ")));
        return false;
    }

private:
    QTemporaryDir m_dir;
    QString m_former;
    QString m_error;
};

}  // namespace testfiles
