// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/pixelicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace fudena {
namespace {

// Holds up to two pictures and picks one for each requested pixel size. paint() turns a logical
// rectangle into screen pixels and leaves the choice, scaling and mode tinting to pixmap(). A null
// large picture means only the small one is used.
class PixelIconEngine : public QIconEngine {
public:
    PixelIconEngine(QImage small, QImage large)
        : m_small(std::move(small)), m_large(std::move(large)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A 16 x 16 rectangle at scale 1.5 needs 24 x 24 pixels. Tagging the result with the same
        // ratio makes it cover 16 logical units again, so the painter does not resample it.
        const qreal scale =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
        drawn.setDevicePixelRatio(scale);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    // `size` is in the screen's own pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty() || m_small.isNull())
            return {};
        // The switch comes halfway between the two widths: with 16 and 32 it is 32 - 8 = 24, so 24
        // reduces the large picture and 23 enlarges the small one.
        const QImage& nearest =
            !m_large.isNull() && size.width() >= m_large.width() - m_small.width() / 2 ? m_large
                                                                                       : m_small;
        QPixmap drawn =
            QPixmap::fromImage(nearest.size() == size ? nearest
                                                      : nearest.scaled(size, Qt::IgnoreAspectRatio,
                                                                       Qt::FastTransformation));
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }

    // Claims any size as available, so callers ask for exactly what they need and pixmap() does
    // the scaling.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes{m_small.size()};
        if (!m_large.isNull())
            sizes << m_large.size();
        return sizes;
    }

    QIconEngine* clone() const override { return new PixelIconEngine(m_small, m_large); }
    QString key() const override { return QStringLiteral("fudena-pixel"); }

private:
    QImage m_small;
    QImage m_large;
};

}  // namespace

QIcon pixelIcon(const QIcon& drawn) {
    const QList<QSize> sizes = drawn.availableSizes();
    if (sizes.isEmpty())
        return drawn;
    const QSize small = sizes.first();
    QImage smallImage = drawn.pixmap(small, 1.0).toImage();
    QImage largeImage;
    // The same logical size at ratio 2.0 fetches the doubled picture, 32 pixels wide for a
    // 16-pixel first entry.
    if (sizes.contains(small * 2))
        largeImage = drawn.pixmap(small, 2.0).toImage();
    return QIcon(new PixelIconEngine(std::move(smallImage), std::move(largeImage)));
}

}  // namespace fudena
