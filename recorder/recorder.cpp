// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "recorder/recorder.h"

#include "brush/brush.h"

namespace fudena {

QString recorderCaption(int count) {
    return QStringLiteral("Fudena - ") + QString::number(count);
}

void Recorder::startRecording() {
    m_count = 0;
    m_recording = true;
}

bool Recorder::startPlayback() {
    if (m_count == 0)
        return false;
    m_playing = true;
    m_playIndex = 0;
    return true;
}

void Recorder::stop() {
    m_recording = false;
    m_playing = false;
}

Recorder::Tick Recorder::tick(Brush& brush, const PointerReading& pointer) {
    Tick result;
    if (m_recording) {
        // The point drawn is the point stored; a second reading after the step would let the
        // replay drift from the recording whenever the pointer moves within a tick.
        const std::optional<QPoint> target = pointer();
        if (!target)
            return result;
        brush.StrokeTo(target->x(), target->y());
        m_samples[std::size_t(m_count)] = {target->x(), target->y(),
                                           brush.down() ? std::uint8_t{1} : std::uint8_t{0}};
        ++m_count;
        result.caption = m_count;
        if (m_count > kLastStrokeSampleIndex) {
            m_recording = false;
            result.full = true;
            result.ended = true;
            return result;
        }
    }
    if (m_playing) {
        const TStrokeSample& s = m_samples[std::size_t(m_playIndex)];
        brush.setDown(s.Down != 0);
        brush.StrokeTo(s.X, s.Y);
        ++m_playIndex;
        result.caption = m_count - m_playIndex;
        if (m_playIndex > m_count - 1) {
            m_playing = false;
            brush.lift();
            result.ended = true;
        }
    }
    return result;
}

}  // namespace fudena
