// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/trackbar.h"

namespace fudena {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setSingleStep(1);
    // QAbstractSlider already reports only real changes, from the user and the program alike.
    connect(this, &QSlider::valueChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

}  // namespace fudena
