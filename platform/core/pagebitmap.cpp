// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/pagebitmap.h"

#include <QPainter>

#include "platform/core/platformerror.h"

namespace fudena {

// Resizes an off-screen page by building the new picture completely before any member is replaced,
// with both setters going through resizeTo.
QImage resizedOnWhite(const QImage& old, QSize size) {
    if (size.isEmpty())
        return QImage();
    QImage next(size, QImage::Format_RGB32);
    if (next.isNull())
        return next;
    next.fill(Qt::white);
    if (!old.isNull()) {
        QPainter painter(&next);
        // Source mode overwrites the white instead of blending with it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, old);
    }
    return next;
}

void PageBitmap::setWidth(int width) {
    if (width == m_width)
        return;
    resizeTo(width, m_height);
}

void PageBitmap::setHeight(int height) {
    if (height == m_height)
        return;
    resizeTo(m_width, height);
}

void PageBitmap::resizeTo(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The non-zero dimension is still remembered: from 0 x 0, setWidth(800) stores 800 x 0 without
    // pixels, then setHeight(600) makes the white 800 x 600 picture.
    if (width == 0 || height == 0) {
        m_image = QImage();
        m_width = width;
        m_height = height;
        return;
    }
    QImage next = resizedOnWhite(m_image, QSize(width, height));
    if (next.isNull()) {
        // Thrown before the members change, so picture and size still match.
        throw PlatformError(
            QStringLiteral("%1 x %2 のページを作成できません").arg(width).arg(height));
    }
    m_image = std::move(next);
    m_width = width;
    m_height = height;
}

}  // namespace fudena
