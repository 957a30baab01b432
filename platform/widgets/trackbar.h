// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSlider>
#include <functional>

namespace fudena {

// A horizontal track bar with a tick at every value below the channel. `onChange` runs
// whenever the position really changes, whether the user moved the thumb (drag, click on the
// channel, arrow, page, Home and End keys) or the program set it; setting the position it
// already has runs nothing.
class TrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int position READ position WRITE setPosition)

public:
    explicit TrackBar(QWidget* parent = nullptr);

    int position() const { return value(); }
    // Limited to minimum … maximum.
    void setPosition(int position) { setValue(position); }

    std::function<void()> onChange;
};

}  // namespace fudena
