#include "platform/widgets/beep.h"

#include <QApplication>

namespace fudena {
namespace {

Beeper* g_replacement = nullptr;

}  // namespace

void beep(BeepKind kind) {
    if (g_replacement != nullptr) {
        g_replacement->beep(kind);
        return;
    }
    // The desktop has one bell; both kinds ring it.
    QApplication::beep();
}

void setBeeper(Beeper* replacement) {
    g_replacement = replacement;
}

}  // namespace fudena
