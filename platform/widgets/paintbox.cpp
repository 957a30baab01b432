// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/paintbox.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "platform/core/pagebitmap.h"
#include "platform/widgets/cursorpos.h"
#include "platform/widgets/penasmouse.h"

namespace fudena {
namespace {

std::optional<PaintBox::Button> buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return PaintBox::Button::Left;
        case Qt::RightButton:
            return PaintBox::Button::Right;
        case Qt::MiddleButton:
            return PaintBox::Button::Middle;
        default:
            return std::nullopt;
    }
}

// Without this a screen reader meets the drawing area as a plain "filler" (the role Qt gives any
// widget it knows nothing about) and skips it. The canvas role tells it the area is a surface
// to draw on; the name comes from the widget's accessible name.
QAccessibleInterface* drawingSurfaceInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(PaintBox::staticMetaObject.className()))
        return nullptr;
    auto* box = qobject_cast<PaintBox*>(object);
    return box != nullptr ? new QAccessibleWidget(box, QAccessible::Canvas) : nullptr;
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Installed before any interface of this box can be asked for: Qt creates them on demand.
    static const bool installed = [] {
        QAccessible::installFactory(drawingSurfaceInterface);
        return true;
    }();
    Q_UNUSED(installed);
    takePenAsMouse();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaintBox::SurfaceCanvas::changed(const QRect& rect) {
    // While restoring an exposed region the whole region is repainted anyway.
    if (!m_box.m_paintClip.isEmpty())
        return;
    m_box.m_drawn += rect;
    m_box.update(rect);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    const QRegion toRestore = event->region().subtracted(m_drawn);
    m_drawn = QRegion();
    if (!toRestore.isEmpty()) {
        m_paintClip = toRestore;
        emit exposed();
        m_paintClip = QRegion();
    }
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect.topLeft(), m_surface, rect);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The surface is the window's own memory: what stays in view keeps its pixels, new area
    // shows the white window background until the owner paints it.
    m_surface = resizedOnWhite(m_surface, size());
    emit resized();
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    const QPoint p = event->position().toPoint();
    if (button == Button::Left)
        m_leftHeld = true;
    if (button)
        emit mouseDown(*button, event->modifiers(), p.x(), p.y());
    // Right clicks go on to the context menu.
    event->setAccepted(event->button() != Qt::RightButton);
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Qt (and the X server) keep sending moves to the widget pressed with any button. Only a
    // left press holds the pointer; otherwise a move counts only over the drawing area.
    if (!event->buttons().testFlag(Qt::LeftButton))
        m_leftHeld = false;  // a release that went elsewhere (a popup took the pointer)
    if (!m_leftHeld && !rect().contains(p))
        return;
    emit mouseMoved(event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    const QPoint p = event->position().toPoint();
    if (button == Button::Left)
        m_leftHeld = false;
    if (button)
        emit mouseUp(*button, event->modifiers(), p.x(), p.y());
}

std::optional<QPoint> PaintBox::pointerPosition() const {
    const std::optional<QPoint> screen = cursorPos();
    if (!screen)
        return std::nullopt;
    // The widget's own mapping, so the point lands under the pointer whatever the heights of
    // this desktop's frame, menu bar and tool bar.
    return mapFromGlobal(*screen);
}

}  // namespace fudena
