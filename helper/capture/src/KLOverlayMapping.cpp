/*
 * Converts overlay positions to window and picture coordinates by arithmetic on the rectangles
 * given, keeping no state.
 */
#include "helper/capture/KLOverlayMapping.h"

namespace KLOverlayMapping {

QTransform overlayToWindow(const QRect &window, const QRect &desktop)
{
    // Flips y: with both tops at 0 and a desktop height of 1080, y 100 becomes 980.
    return QTransform(1, 0, 0, -1, desktop.left() - window.left(), desktop.top() + desktop.height() - window.top());
}

QRectF pictureSource(const QRectF &local, const QRect &window, const QRect &pictureFrame, qreal pictureScale)
{
    const QPointF inPicture = local.topLeft() + QPointF(window.topLeft() - pictureFrame.topLeft());
    // For a window 100 to the right of the picture's frame, local x 10 at scale 2 becomes 220.
    return { inPicture * pictureScale, local.size() * pictureScale };
}

} // namespace KLOverlayMapping
