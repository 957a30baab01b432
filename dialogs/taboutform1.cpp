#include "dialogs/taboutform1.h"

namespace fudena {

void runAboutDialog(QWidget*) {}

}  // namespace fudena
