#include "app/ui/KLCheckBoxButtonCell.h"

#include "platform/ui/Button.h"

void KLCheckBoxButtonCell::drawImage(const platform::Image &image, const QRectF &frame, platform::Button &button)
{
    const QRectF bounds = button.bounds();
    // Images are drawn upright in flipped views too; the origin is the top-left.
    image.drawInRect(QRectF(QPointF(bounds.x(), bounds.y() + 5), frame.size()));
}
