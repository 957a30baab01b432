#pragma once

#include <QRect>

namespace fudena {

class TIniFile;

// What the main window keeps in the settings file between runs.
struct MainSettings {
    QRect bounds;  // outer left, top, width, height
    bool maximized = false;
    bool bold = false;
    int saveFType = 0;
    int jpegQuality = 100;
};

// Reads "Win" (Width, Height, Top, Left, WinState) and "Option" (FBold, SaveFType, JCompSize) in
// that order; missing or unreadable values give the defaults, and nothing is range-checked.
MainSettings loadMainSettings(const TIniFile& ini);

// Writes what the window's close leaves behind: only "WinState" in "Win" while maximized (the file
// keeps the last normal bounds), else the bounds and "WinState"; then "FBold". A refused write
// stops at that key and raises the error.
void saveMainSettings(TIniFile& ini, bool maximized, const QRect& bounds, bool bold);

}  // namespace fudena
