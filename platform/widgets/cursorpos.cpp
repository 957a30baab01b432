#include "platform/widgets/cursorpos.h"

#include <QCursor>
#include <QGuiApplication>

namespace fudena {
namespace {

CursorSource* g_replacement = nullptr;

}  // namespace

std::optional<QPoint> cursorPos() {
    if (g_replacement != nullptr)
        return g_replacement->position();
    if (QGuiApplication::primaryScreen() == nullptr)
        return std::nullopt;
    return QCursor::pos();
}

void setCursorSource(CursorSource* replacement) {
    g_replacement = replacement;
}

}  // namespace fudena
