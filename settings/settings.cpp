// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "settings/settings.h"

#include <algorithm>

#include "platform/core/windowlimits.h"
#include "platform/paths/settingspath.h"
#include "settings/tinifile.h"

namespace fudena {
namespace {

// Maps the program's settings to keys in two profile sections, through a TIniFile that the caller
// passes in. The load functions only read, giving each key its default at the call. The save
// functions gather their writes in the store and end with updateFile(), the step that carries them
// to the file, so a write placed after it would stay in memory.
const QString kWin = QStringLiteral("Win");
const QString kOption = QStringLiteral("Option");

}  // namespace

QRect storedWindowBounds(int left, int top, int width, int height) {
    // A stored width of -5 becomes 0, which makes an empty rectangle rather than an inverted one.
    return {std::clamp(left, kLowestWindowCoordinate, kHighestWindowCoordinate),
            std::clamp(top, kLowestWindowCoordinate, kHighestWindowCoordinate),
            std::clamp(width, 0, kLargestWindowSize), std::clamp(height, 0, kLargestWindowSize)};
}

TIniFile settingsFile(const SettingsLocation& location) {
    return TIniFile(location.file, location.defaults);
}

MainSettings loadMainSettings(const TIniFile& ini) {
    MainSettings s;
    // The reads go size first, but storedWindowBounds() takes left and top first. All four are
    // ints, so a swapped argument would still compile.
    const int width = ini.readInteger(kWin, QStringLiteral("Width"), 400);
    const int height = ini.readInteger(kWin, QStringLiteral("Height"), 500);
    const int top = ini.readInteger(kWin, QStringLiteral("Top"), 20);
    const int left = ini.readInteger(kWin, QStringLiteral("Left"), 100);
    s.bounds = storedWindowBounds(left, top, width, height);
    s.maximized = ini.readBool(kWin, QStringLiteral("WinState"), false);
    s.bold = ini.readBool(kOption, QStringLiteral("FBold"), false);
    s.saveFType = ini.readInteger(kOption, QStringLiteral("SaveFType"), kSaveBmp);
    // The default of 100 shows as rate 1 in the dialog, since rateOfQuality() gives 101 - 100.
    s.jpegQuality = ini.readInteger(kOption, QStringLiteral("JCompSize"), 100);
    return s;
}

void saveMainSettings(TIniFile& ini, bool maximized, const QRect& bounds, bool bold,
                      bool positionKnown) {
    if (maximized) {
        ini.writeBool(kWin, QStringLiteral("WinState"), true);
    } else {
        ini.writeInteger(kWin, QStringLiteral("Width"), bounds.width());
        ini.writeInteger(kWin, QStringLiteral("Height"), bounds.height());
        // If the file never held these two keys, the next load falls back to top 20 and left 100.
        if (positionKnown) {
            ini.writeInteger(kWin, QStringLiteral("Top"), bounds.top());
            ini.writeInteger(kWin, QStringLiteral("Left"), bounds.left());
        }
        // Written even though false is the default: a "1" left by an earlier maximized close would
        // otherwise still be read.
        ini.writeBool(kWin, QStringLiteral("WinState"), false);
    }
    ini.writeBool(kOption, QStringLiteral("FBold"), bold);
    ini.updateFile();
}

void saveSaveOptions(TIniFile& ini, const SaveOptions& options) {
    ini.writeInteger(kOption, QStringLiteral("SaveFType"), options.saveFType);
    ini.writeInteger(kOption, QStringLiteral("JCompSize"), options.jpegQuality);
    ini.updateFile();
}

QSize loadDialogWindowSize(const TIniFile& ini) {
    // These keys are separate from Width and Height in "Win", so saving the dialog's size leaves
    // the main window's bounds alone.
    return {ini.readInteger(kOption, QStringLiteral("WinWidth"), 400),
            ini.readInteger(kOption, QStringLiteral("WinHeight"), 500)};
}

void saveDialogWindowSize(TIniFile& ini, const QSize& size) {
    ini.writeInteger(kOption, QStringLiteral("WinWidth"), size.width());
    ini.writeInteger(kOption, QStringLiteral("WinHeight"), size.height());
    ini.updateFile();
}

}  // namespace fudena
