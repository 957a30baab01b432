#pragma once

#include <QString>

namespace fudena {

// The name with the format's extension appended when its own extension does not fit. The
// extension never chooses the format, so a mismatching one is kept: "pic.png" becomes
// "pic.png.bmp". A fitting extension keeps the letter case the user typed. Names for any format
// other than BMP and JPEG come back unchanged.
QString withSaveExtension(const QString& name, int saveFType);

// The save dialog's "description|pattern|..." filter for the format, or a null string for any
// other format, meaning the dialog keeps whatever filter it had.
QString saveFilter(int saveFType);

}  // namespace fudena
