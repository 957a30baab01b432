#pragma once

#include <QFont>

namespace fudena {

// The windows and dialogs were designed in "ＭＳ Ｐゴシック" at 12 pixels. The name is kept and
// mapped to the nearest installed Japanese proportional gothic.
void installJapaneseFont();
QFont designedFont();

}  // namespace fudena
