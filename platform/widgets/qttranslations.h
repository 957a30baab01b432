#pragma once

namespace fudena {

// The whole interface is Japanese, so the texts Qt draws itself (the file dialog, the edit
// fields' context menus, standard buttons) are loaded in Japanese too, whatever the locale.
// Returns false when Qt's Japanese translations are not installed; Qt then speaks English.
bool installQtTranslations();

}  // namespace fudena
