#pragma once

#include <QPalette>
#include <QRectF>

namespace platform {
class GraphicsContext;
}

// The keyboard focus ring of the controls: a band in the palette's highlight
// colour along a rounded rectangle.
class KLFocusRing
{
public:
    KLFocusRing() = delete;

    static constexpr qreal kWidth = 3.0;

    // Strokes the ring just inside rect, in the current graphics context.
    static void draw(const QRectF &rect, qreal xRadius, qreal yRadius, const QPalette &palette);
};
