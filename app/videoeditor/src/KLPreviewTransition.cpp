/*
 * Works out how one side of a transition looks at progress t from 0 to 1: an opacity, a shifted
 * bounds origin or a visible rectangle, depending on the type. at() picks the case and keeps
 * nothing between calls, so the two sides of a frame come from two calls with the same t. Types
 * above 12 return the default state.
 */
#include "app/videoeditor/KLPreviewTransition.h"

namespace {

// The strip a wipe leaves showing: the mask's bounds (x, y, w, h) move a
// mask the size of the view by minus their origin and minus half their size.
QRectF wipeRect(const QRectF &maskBounds, QSizeF layer)
{
    const QRectF moved(-maskBounds.x() - maskBounds.width() / 2, -maskBounds.y() - maskBounds.height() / 2, layer.width(),
                       layer.height());
    return moved.intersected(QRectF(QPointF(), layer));
}

QPointF slideOrigin(unsigned direction, double t, KLPreviewTransition::Side side, QSizeF canvas)
{
    const double u = 1.0 - t;
    const bool out = side == KLPreviewTransition::kOutgoing;
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    switch (direction) {
    case 1: // up
        // At the same t the two origins lie one canvas apart: for h = 100 and t = 0.25 they are
        // -25 and 75.
        return out ? QPointF(0, -t * h) : QPointF(0, u * h);
    case 2: // down
        return out ? QPointF(0, t * h) : QPointF(0, -u * h);
    case 3: // left
        return out ? QPointF(t * w, 0) : QPointF(-u * w, 0);
    default: // right
        return out ? QPointF(-t * w, 0) : QPointF(u * w, 0);
    }
}

QRectF wipeMask(unsigned type, double t, KLPreviewTransition::Side side, QSizeF layer)
{
    const double u = 1.0 - t;
    const bool out = side == KLPreviewTransition::kOutgoing;
    const qreal w = layer.width();
    const qreal h = layer.height();
    switch (type) {
    case 9: // up
        // With h = 100 and t = 0.25, the outgoing mask has y = -25 and shows 25 to 100; the
        // incoming one has height 150, which moves it by -75 and shows 0 to 25. The two strips
        // meet without a gap.
        return out ? QRectF(0, -t * h, 0, 0) : QRectF(0, 0, 0, 2 * u * h);
    case 10: // down
        return out ? QRectF(0, 0, 0, 2 * t * h) : QRectF(0, -u * h, 0, 0);
    case 11: // left
        return out ? QRectF(0, 0, 2 * t * w, 0) : QRectF(-u * w, 0, 0, 0);
    default: // right
        return out ? QRectF(-t * w, 0, 0, 0) : QRectF(0, 0, 2 * u * w, 0);
    }
}

} // namespace

KLPreviewTransition KLPreviewTransition::at(unsigned type, double t, Side side, QSizeF canvas, QSizeF layer)
{
    KLPreviewTransition state;
    if (type == 0) {
        state.alpha = side == kOutgoing ? 1.0 - t : t;
    } else if (type >= 1 && type <= 8) {
        // Types 5 to 8 share the four directions of 1 to 4: 6 becomes 2.
        const unsigned direction = type > 4 ? type - 4 : type;
        state.boundsOrigin = slideOrigin(direction, t, side, canvas);
        state.resetsFrame = direction == 1 && side == kOutgoing;
    } else if (type >= 9 && type <= 12) {
        state.visibleRect = wipeRect(wipeMask(type, t, side, layer), layer);
    }
    return state;
}
