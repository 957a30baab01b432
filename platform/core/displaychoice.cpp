// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/displaychoice.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace fudena {
namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Asks libxcb, the library Qt's own X11 plugin talks through, whether $DISPLAY accepts a
// connection. Loaded at run time: without it there is no X11 plugin to choose either.
bool xDisplayAnswers() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr)
        return false;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = false;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        // A failed connection is still an object to free.
        void* connection = connect(nullptr, nullptr);
        answers = connection != nullptr && hasError(connection) == 0;
        if (connection != nullptr)
            disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}
#else
bool xDisplayAnswers() {
    return false;
}
#endif

bool platformChosen(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

}  // namespace

void chooseDisplay(int& argc, char**& argv) {
    if (platformChosen(argc, argv) || !xDisplayAnswers())
        return;
    // Qt's own option rather than the environment variable, so programs started from here (the
    // readme's viewer, the browser) still make their own choice.
    static std::vector<char*> arguments;
    static char option[] = "-platform";
    static char xcb[] = "xcb";
    arguments.assign(argv, argv + argc);
    arguments.push_back(option);
    arguments.push_back(xcb);
    arguments.push_back(nullptr);
    argc = static_cast<int>(arguments.size()) - 1;
    argv = arguments.data();
}

bool windowSystemPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void endBeforeWaylandTeardown(int status) {
    if (windowSystemPlacesWindows())
        return;
    // Nothing of ours is left to run: only the standard streams may still hold text.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace fudena
