// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/frameextents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if QT_CONFIG(xcb)
#include <dlfcn.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace fudena {
namespace {

// The X protocol's code of the event that tells a property changed.
constexpr std::uint8_t kPropertyNotify = 28;

#if QT_CONFIG(xcb)
// The few calls of libxcb this needs, found in the library Qt's X11 side has loaded already:
// nothing is linked for them, and where it is missing there is no X11 to ask.
struct Cookie {
    unsigned int sequence;
};
struct Xcb {
    Cookie (*internAtom)(xcb_connection_t*, std::uint8_t, std::uint16_t, const char*);
    void* (*internAtomReply)(xcb_connection_t*, Cookie, void**);
    Cookie (*getProperty)(xcb_connection_t*, std::uint8_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t, std::uint32_t);
    void* (*getPropertyReply)(xcb_connection_t*, Cookie, void**);
    void* (*propertyValue)(const void*);
    int (*propertyValueLength)(const void*);

    static const Xcb* get() {
        static const Xcb* const loaded = [] {
            static Xcb xcb;
            void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
            if (library == nullptr)
                return static_cast<const Xcb*>(nullptr);
            const auto find = [library](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    dlsym(library, name));
                return function != nullptr;
            };
            const bool all = find(xcb.internAtom, "xcb_intern_atom") &&
                             find(xcb.internAtomReply, "xcb_intern_atom_reply") &&
                             find(xcb.getProperty, "xcb_get_property") &&
                             find(xcb.getPropertyReply, "xcb_get_property_reply") &&
                             find(xcb.propertyValue, "xcb_get_property_value") &&
                             find(xcb.propertyValueLength, "xcb_get_property_value_length");
            return all ? static_cast<const Xcb*>(&xcb) : nullptr;
        }();
        return loaded;
    }
};

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Replies are the library's to allocate and ours to free; errors likewise.
template <typename T>
T* freed(T* pointer) {
    std::free(pointer);
    return nullptr;
}

constexpr char kFrameExtents[] = "_NET_FRAME_EXTENTS";
constexpr std::uint32_t kCardinal = 6;  // the predefined atom CARDINAL

std::uint32_t internFrameExtents(const Xcb& xcb, xcb_connection_t* c) {
    void* error = nullptr;
    void* reply = xcb.internAtomReply(
        c,
        xcb.internAtom(c, 1, static_cast<std::uint16_t>(std::strlen(kFrameExtents)), kFrameExtents),
        &error);
    freed(error);
    if (reply == nullptr)
        return 0;
    // An InternAtom reply: type, unused byte, sequence (2), length (4), then the atom.
    std::uint32_t atom = 0;
    std::memcpy(&atom, static_cast<const char*>(reply) + 8, sizeof atom);
    freed(reply);
    return atom;
}

// The one connection the program has keeps its atoms: asked once.
std::uint32_t frameExtentsAtom(const Xcb& xcb, xcb_connection_t* c) {
    static xcb_connection_t* askedOn = nullptr;
    static std::uint32_t atom = 0;
    if (askedOn != c || atom == 0) {
        atom = internFrameExtents(xcb, c);
        askedOn = c;
    }
    return atom;
}
#endif

}  // namespace

std::optional<QMargins> windowManagerFrame(const QWindow& window) {
#if QT_CONFIG(xcb)
    const Xcb* xcb = Xcb::get();
    xcb_connection_t* c = connection();
    if (xcb == nullptr || c == nullptr || window.handle() == nullptr)
        return std::nullopt;
    const std::uint32_t atom = frameExtentsAtom(*xcb, c);
    if (atom == 0)
        return std::nullopt;
    void* error = nullptr;
    void* reply = xcb->getPropertyReply(
        c,
        xcb->getProperty(c, 0, static_cast<std::uint32_t>(window.winId()), atom, kCardinal, 0, 4),
        &error);
    freed(error);
    if (reply == nullptr)
        return std::nullopt;
    std::optional<QMargins> frame;
    std::uint32_t extents[4];  // left, right, top, bottom
    if (xcb->propertyValueLength(reply) == 4) {
        std::memcpy(extents, xcb->propertyValue(reply), sizeof extents);
        frame = QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                         static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    }
    freed(reply);
    return frame;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

FrameChanges::FrameChanges(QWindow& window, QObject* parent) : QObject(parent), m_window(&window) {
#if QT_CONFIG(xcb)
    const Xcb* xcb = Xcb::get();
    xcb_connection_t* c = connection();
    if (xcb == nullptr || c == nullptr)
        return;
    m_atom = frameExtentsAtom(*xcb, c);
    if (m_atom != 0)
        QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

FrameChanges::~FrameChanges() {
    if (m_atom != 0 && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameChanges::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_window == nullptr || m_window->handle() == nullptr || eventType != "xcb_generic_event_t")
        return false;
    // A PropertyNotify event: type (its top bit marks one sent by a client), unused byte,
    // sequence (2), then the window and the atom.
    const auto* bytes = static_cast<const unsigned char*>(message);
    if ((bytes[0] & 0x7f) != kPropertyNotify)
        return false;
    std::uint32_t window = 0, atom = 0;
    std::memcpy(&window, bytes + 4, sizeof window);
    std::memcpy(&atom, bytes + 8, sizeof atom);
    if (atom == m_atom && window == static_cast<std::uint32_t>(m_window->winId()))
        emit changed();
    return false;
}

}  // namespace fudena
