#include "settings/tinifile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/core/privatefolder.h"
#include "platform/core/wholefile.h"
#include "settings/inttext.h"
#include "settings/profilefile.h"

namespace fudena {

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
        makePrivateFolders(m_fileName.first(std::max<qsizetype>(slash, 0)));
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
