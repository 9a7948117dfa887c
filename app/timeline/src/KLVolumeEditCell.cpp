/*
 * Paints a volume level's cell as one flat, translucent band over its whole frame.
 */
#include "app/timeline/KLVolumeEditCell.h"

#include "shared/movie/KLVolumeLevelObject.h"

#include <QPainter>

QColor KLVolumeEditCell::bandColor()
{
    return QColor::fromRgbF(0.30078125F, 0.453125F, 0.52734375F, 0.7F);
}

KLVolumeEditCell::KLVolumeEditCell(const std::shared_ptr<KLVolumeLevelObject> &level) : KLMovieTimelineCell(level)
{
    setAlpha(kAlpha);
}

std::shared_ptr<KLVolumeLevelObject> KLVolumeEditCell::volumeLevel() const
{
    // The static cast holds because the constructor accepts nothing but a KLVolumeLevelObject as
    // the represented object.
    return std::static_pointer_cast<KLVolumeLevelObject>(representedObject());
}

void KLVolumeEditCell::draw(QPainter &painter, const QRectF &)
{
    painter.fillRect(frame(), bandColor());
}
