#include "platform/core/tinifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <algorithm>

#include "platform/core/inttext.h"
#include "platform/core/profilefile.h"
#include "platform/core/wholefile.h"

namespace fudena {
namespace {

#ifdef _WIN32
// Windows folders take their access list from the folder they are made in: under the user's
// profile they are the user's own. The wide-character calls keep a Japanese user name whole.
void makeFolders(const QString& folder) {
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}
#else
// Creates the missing folders of a path, private to the user as the XDG base directory rule asks.
// Failures are left for the write that follows to report.
void makeFolders(const QByteArray& folder) {
    const qsizetype slash = folder.lastIndexOf('/');
    if (folder.isEmpty() || folder == "/" || folder == "." ||
        QFileInfo::exists(QFile::decodeName(folder))) {
        return;
    }
    makeFolders(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : folder.first(slash));
    ::mkdir(folder.constData(), 0700);
}

void makeFolders(const QString& folder) {
    makeFolders(QFile::encodeName(folder));
}
#endif

}  // namespace

QString TIniFile::readPath() const {
    if (!m_defaults.isEmpty() && !QFileInfo::exists(m_fileName)) {
        return m_defaults;
    }
    return m_fileName;
}

int TIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const QByteArray text = ProfileFile::readString(readPath(), section.toLatin1(), key.toLatin1())
                                .value_or(QByteArray());
    return strToIntDef(QString::fromLatin1(text), defaultValue);
}

bool TIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::writeString(const QString& section, const QString& key, const QByteArray& value) {
    if (!m_defaults.isEmpty() && !QFileInfo::exists(m_fileName)) {
        const qsizetype slash = m_fileName.lastIndexOf(u'/');
        makeFolders(m_fileName.first(std::max<qsizetype>(slash, 0)));
        QFile defaults(m_defaults);
        if (defaults.open(QIODevice::ReadOnly)) {
            // A failed copy leaves no file; the write below then starts one, or reports.
            WholeFile::write(m_fileName, defaults.readAll(), WholeFile::FilesOnly);
        }
    }
    ProfileFile::writeString(m_fileName, section.toLatin1(), key.toLatin1(), value);
}

void TIniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QByteArray::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace fudena
