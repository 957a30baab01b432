// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "platform/core/canvas.h"

namespace fudena {

// Adds to QWidget: drawing onto the widget's surface outside paint events; a canvas role.
//
// The drawing area. What its canvas draws lands on the widget's own surface at once, like
// drawing straight onto a window, and only the touched rectangle is queued for the screen.
// Whenever the window system exposes part of the widget, `exposed` is emitted with the canvas
// clipped to the exposed region, so the owner can restore it from its page.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    enum class Button { Left, Right, Middle };

    explicit PaintBox(QWidget* parent = nullptr);

    Canvas& canvas() { return m_canvas; }
    // What is on the drawing area right now (tests compare it with the page).
    const QImage& surface() const { return m_surface; }
    // The pointer in drawing-area coordinates, wherever it is on the screen; nullopt when the
    // system cannot tell.
    std::optional<QPoint> pointerPosition() const;

signals:
    void exposed();
    void mouseDown(fudena::PaintBox::Button button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseUp(fudena::PaintBox::Button button, Qt::KeyboardModifiers modifiers, int x, int y);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class SurfaceCanvas : public Canvas {
    public:
        explicit SurfaceCanvas(PaintBox& box) : m_box(box) {}

    protected:
        QImage* surface() override { return &m_box.m_surface; }
        void changed(const QRect& rect) override;
        QRegion clipRegion() const override { return m_box.m_paintClip; }

    private:
        PaintBox& m_box;
    };

    QImage m_surface;
    // Rectangles our own drawing has queued; they need no restoring from the page.
    QRegion m_drawn;
    QRegion m_paintClip;
    // A left press on the drawing area holds the pointer until the left release.
    bool m_leftHeld = false;
    SurfaceCanvas m_canvas{*this};
};

}  // namespace fudena
