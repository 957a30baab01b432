/*
 * Static storage for the stroke samples, and the recording caption's text.
 */
#include "recorder/strokesamples.h"

fudena::StrokeSampleBuffer StrokeSamples{};

namespace fudena {

QString recorderCaption(int count) {
    return QStringLiteral("Fudena - ") + QString::number(count);
}

}  // namespace fudena
