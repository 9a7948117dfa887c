#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// How a clip view of the live preview shows a transition at a progress t
// (0 to 1): its opacity (0 "CrossDissolve"), the origin of its content's
// bounds (1–4 the slides, 5–8 the pushes, which look the same: the picture
// moves by minus that origin) or the part of it that shows (9–12 the wipes,
// an even-odd clip of a moving edge). The outgoing clip leaves, the incoming
// one comes in; y grows upwards. Other codes change nothing.
struct KLPreviewTransition
{
    enum Side { kOutgoing,
                kIncoming };

    qreal alpha = 1.0;
    QPointF boundsOrigin;
    // The outgoing SlideUp and PushUp also put the view's frame back on the canvas.
    bool resetsFrame = false;
    // In the view's own coordinates; none shows the whole view.
    std::optional<QRectF> visibleRect;

    // canvas: the canvas's size in the view; layer: the view's own size.
    static KLPreviewTransition at(unsigned type, double t, Side side, QSizeF canvas, QSizeF layer);
    // The effects a view shows when no transition applies.
    bool isNone() const { return alpha == 1.0 && boundsOrigin.isNull() && !visibleRect; }
};
