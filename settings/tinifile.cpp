// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "settings/tinifile.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/core/privatefolder.h"
#include "settings/inttext.h"

namespace fudena {

// Until the store's own file exists, the administrator's defaults stand in for it.
bool TIniFile::readsDefaults() const {
    // Asked anew at each call, so the answer changes once an update has created the file. A file
    // that exists but cannot be read does not fall back to the defaults.
    return !m_defaults.isEmpty() && !QFileInfo::exists(m_fileName);
}

const QByteArray& TIniFile::contents() const {
    if (!m_contents) {
        QByteArray contents = ProfileFile::readContents(readsDefaults() ? m_defaults : m_fileName)
                                  .value_or(QByteArray());
        // Replays writes gathered before the first read; later ones are applied to the loaded
        // bytes by writeString().
        for (const ProfileFile::Entry& entry : m_writes) {
            contents = ProfileFile::withValue(contents, entry.section, entry.key, entry.value);
        }
        m_contents = std::move(contents);
    }
    return *m_contents;
}

int TIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    // A missing key becomes empty text, which is no integer and so ends in defaultValue.
    const QByteArray text = ProfileFile::findValue(contents(), section.toLatin1(), key.toLatin1())
                                .value_or(QByteArray());
    return strToIntDef(QString::fromLatin1(text), defaultValue);
}

bool TIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::writeString(const QString& section, const QString& key, const QByteArray& value) {
    ProfileFile::Entry entry{section.toLatin1(), key.toLatin1(), value};
    // Checked before anything changes, because withValue() does not check and a bad entry kept in
    // m_writes would make each later update throw.
    ProfileFile::checkStorable(entry.section, entry.key, entry.value);
    if (m_contents) {
        m_contents = ProfileFile::withValue(*m_contents, entry.section, entry.key, entry.value);
    }
    m_writes.push_back(std::move(entry));
}

void TIniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QByteArray::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void TIniFile::updateFile() {
    if (m_writes.empty()) {
        return;
    }
    QByteArray startingContents;
    if (readsDefaults()) {
        const qsizetype slash = m_fileName.lastIndexOf(u'/');
        // For "/a/b/c.ini" the slash is at 4 and the folder is "/a/b". Without a slash the index
        // is -1, raised to 0 to give an empty path instead of a negative length.
        makePrivateFolders(m_fileName.first(std::max<qsizetype>(slash, 0)));
        // Unreadable defaults start an empty file, as missing ones do.
        startingContents = ProfileFile::readContents(m_defaults).value_or(QByteArray());
    }
    // The starting contents count only if the file is still absent when the writer looks. A throw
    // here skips the clearing below, so a repeated call tries the same entries again.
    ProfileFile::writeStrings(m_fileName, m_writes, startingContents);
    m_writes.clear();
    // The next read sees the file as it now is.
    m_contents.reset();
}

}  // namespace fudena
