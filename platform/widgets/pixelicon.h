// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace fudena {

// Adds to QIcon: scaling by whole pixels, without smoothing.
// The same pictures as `drawn` (its 16 x 16 image and, where present, its doubled one), drawn
// without smoothing at every screen scale: the image nearest the size on the screen, enlarged or
// reduced by whole pixels. Qt's own icons smooth whatever size they do not hold, which greys the
// edges of small hand-drawn pictures at scales such as 1.5.
QIcon pixelIcon(const QIcon& drawn);

}  // namespace fudena
