// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The end of a session in the browser: the page is hidden (another tab, another app, the screen
// turned off) or unloaded (the tab or the browser closed, another address). Either may be the
// last the program hears, so both run the close query, which writes the settings file at once
// (pagefiles.h). The program runs on when the page comes back.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <QGuiApplication>

#include "platform/widgets/sessionend.h"

namespace fudena {
namespace {

SessionEnd* g_watching = nullptr;

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden && g_watching != nullptr)
        g_watching->runCloseQuery();
    return EM_FALSE;
}

const char* onBeforeUnload(int, const void*, void*) {
    if (g_watching != nullptr)
        g_watching->runCloseQuery();
    return nullptr;  // nothing to ask: the settings are written
}

}  // namespace

void SessionEnd::catchSignals() {}

void SessionEnd::watchSignals() {
    if (g_watching != nullptr)
        return;  // one watcher per page
    g_watching = this;
    // The page outlives the window: Quit closes the window, and the page is told ("fudenaclosed"
    // on its window), which then offers to start again. Ending Qt's event loop instead would end
    // the program in the middle of its own call stack, which Qt for WebAssembly keeps below the
    // page's loop, and it crashed there.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qGuiApp, &QGuiApplication::lastWindowClosed, this,
            [] { EM_ASM({ window.dispatchEvent(new Event('fudenaclosed')); }); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    emscripten_set_beforeunload_callback(nullptr, onBeforeUnload);
}

SessionEnd::~SessionEnd() {
    if (g_watching != this)
        return;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    g_watching = nullptr;
}

void SessionEnd::signalled() {}

}  // namespace fudena
