#include "dialogs/tsettingform1.h"

namespace fudena {

void runSettingDialog(QWidget*, int&, int&) {}

}  // namespace fudena
