// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace fudena {

class TIniFile;
struct SettingsLocation;

// Everything the program keeps in its settings file: the sections, keys and defaults, the order
// in which each command reads and writes them, and the rule between the stored JPEG quality and
// the compression rate the settings dialog shows. Nothing else in the program names a key.
//
// Each load below reads the file once, and each save writes it once: its keys go in, in the order
// given, through one replacement of the file. A refused save leaves the file as it was and raises
// the platform error.

// The settings file at `location`, a store of its own for each command that reads or writes it.
TIniFile settingsFile(const SettingsLocation& location);

// The window's outer bounds from the four stored numbers, each any 32-bit value. The window
// system's own limits are applied here and nowhere earlier: the corner is held to the coordinate
// range it can address and the size to 0 up to its largest window, so every edge of the rectangle
// is a number the rectangle can hold. Values inside those ranges pass unchanged: the position is
// not checked against the screen.
QRect storedWindowBounds(int left, int top, int width, int height);

// The save formats, by the number stored as SaveFType; any other number saves nothing.
inline constexpr int kSaveBmp = 0;
inline constexpr int kSaveJpeg = 1;

// What the main window keeps between runs.
struct MainSettings {
    QRect bounds;  // outer left, top, width, height, as storedWindowBounds() gives them
    bool maximized = false;
    bool bold = false;
    int saveFType = kSaveBmp;
    int jpegQuality = 100;
};

// Reads "Win" (Width, Height, Top, Left, WinState) and "Option" (FBold, SaveFType, JCompSize) in
// that order; missing or unreadable values give the defaults, and nothing is range-checked.
MainSettings loadMainSettings(const TIniFile& ini);

// Writes what the window's close leaves behind: only "WinState" in "Win" while maximized (the file
// keeps the last normal bounds), else the bounds and "WinState"; then "FBold". Where the window
// system does not tell a window's position, "Top" and "Left" are not written and keep what the
// file holds.
void saveMainSettings(TIniFile& ini, bool maximized, const QRect& bounds, bool bold,
                      bool positionKnown = true);

// The save format and JPEG quality, as the settings dialog chooses them.
struct SaveOptions {
    int saveFType = kSaveBmp;
    int jpegQuality = 100;
};

// Writes SaveFType, then JCompSize.
void saveSaveOptions(TIniFile& ini, const SaveOptions& options);

// The window size the settings dialog offers: WinWidth and WinHeight of "Option".
QSize loadDialogWindowSize(const TIniFile& ini);
// Writes WinWidth, then WinHeight.
void saveDialogWindowSize(TIniFile& ini, const QSize& size);

// The compression rate shown for a stored quality: 101 minus it. A hand-edited quality can be
// any 32-bit number, so the difference is taken in 64 bits.
constexpr qint64 rateOfQuality(int quality) {
    return 101 - qint64(quality);
}
// The quality stored for a rate of 1 to 100.
constexpr int qualityOfRate(int rate) {
    return 101 - rate;
}

}  // namespace fudena
