#include "shared/ui/KLArtworkButton.h"

#include "shared/utilities/KLUtilities.h"

namespace {
// The platform dims the picture of a disabled button to this opacity.
constexpr qreal kDisabledImageAlpha = 0.5;
} // namespace

KLArtworkButton::KLArtworkButton(QWidget *parent) : Button(parent)
{
}

void KLArtworkButton::setImage(const KLInterfaceImage &image)
{
    mImage = image;
    setNeedsDisplay(true);
}

void KLArtworkButton::drawRect(const QRectF &)
{
    mImage.drawInRect(rectCenteredInRect(mImage.size(), bounds()), platform::BlendMode::Normal,
                      isEnabled() ? 1.0 : kDisabledImageAlpha);
}
