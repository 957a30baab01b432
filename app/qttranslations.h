// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace fudena {

// The whole interface is Japanese, so the texts Qt draws itself (the file dialog, the edit
// fields' context menus, standard buttons) are loaded in Japanese too, whatever the locale.
// Returns false when Qt's Japanese translations are not installed; Qt then speaks English.
bool installQtTranslations();

// The dates and numbers Qt formats in its own dialogs (the file dialog's list) follow Japanese
// custom too, not the C locale's inside an otherwise Japanese dialog. Qt takes those formats
// from the system locale, which it reads from the environment once, while the application
// object is made: this object sets the environment before that and gives the user's back once
// it is done, so the programs Fudena starts (the shell's opener) see the user's own locale.
// Make it before the application object and call restoreEnvironment() right after. Windows
// takes the formats from the user's regional settings, which no variable changes: there the
// dialogs follow them, as Windows' own dialogs do.
class JapaneseFormats {
public:
    JapaneseFormats();
    ~JapaneseFormats() { restoreEnvironment(); }
    JapaneseFormats(const JapaneseFormats&) = delete;
    JapaneseFormats& operator=(const JapaneseFormats&) = delete;

    void restoreEnvironment();

private:
    bool m_set = false;
    bool m_hadValue = false;
    QByteArray m_value;
};

}  // namespace fudena
