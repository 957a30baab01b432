#include "platform/core/tinifile.h"

#include "platform/core/inttext.h"
#include "platform/core/profilefile.h"

namespace fudena {

int TIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const QByteArray text = ProfileFile::readString(m_fileName, section.toLatin1(), key.toLatin1())
                                .value_or(QByteArray());
    return strToIntDef(QString::fromLatin1(text), defaultValue);
}

bool TIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::writeInteger(const QString& section, const QString& key, int value) {
    ProfileFile::writeString(m_fileName, section.toLatin1(), key.toLatin1(),
                             QByteArray::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value) {
    ProfileFile::writeString(m_fileName, section.toLatin1(), key.toLatin1(), value ? "1" : "0");
}

}  // namespace fudena
