// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// A pen's pointer events on Qt's canvas are handed on as the same events of a mouse: same
// pointer (so Qt's pointer capture holds it), same place, buttons and keys. They are caught on
// their way down to the canvas, before Qt's own listeners there, which would drop them.
#include <emscripten.h>

#include "platform/widgets/penasmouse.h"

namespace {

// clang-format off
EM_JS(void, fudena_take_pen_as_mouse, (), {
    const types = ['pointerdown', 'pointermove', 'pointerup', 'pointerenter', 'pointerleave',
                   'pointercancel'];
    for (const type of types) {
        window.addEventListener(type, (event) => {
            if (event.pointerType !== 'pen' || !(event.target instanceof HTMLCanvasElement))
                return;
            event.stopImmediatePropagation();
            const mouse = new PointerEvent(event.type, {
                bubbles: event.bubbles, cancelable: event.cancelable, composed: event.composed,
                pointerId: event.pointerId, pointerType: 'mouse', isPrimary: event.isPrimary,
                clientX: event.clientX, clientY: event.clientY,
                screenX: event.screenX, screenY: event.screenY,
                button: event.button, buttons: event.buttons,
                ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
                metaKey: event.metaKey, pressure: event.pressure,
            });
            if (!event.target.dispatchEvent(mouse))
                event.preventDefault();
        }, { capture: true });
    }
});
// clang-format on

}  // namespace

namespace fudena {

void takePenAsMouse() {
    static const bool taken = [] {
        fudena_take_pen_as_mouse();
        return true;
    }();
    (void)taken;
}

}  // namespace fudena
