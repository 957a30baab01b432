// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

namespace fudena {

// The program's windows and dialogs use "ＭＳ Ｐゴシック" at 12 pixels: the pixel positions and
// widths in their form descriptions are measured for that face. The name is mapped to the
// nearest installed Japanese proportional gothic wherever the face itself is missing.
void installJapaneseFont();
QFont uiFont();

}  // namespace fudena
