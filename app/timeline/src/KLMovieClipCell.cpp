/*
 * Draws a movie clip as a row of equally wide thumbnails, clipped to a rounded bar. Drawing turns
 * the visible part of the frame into a range of slots, the slots into media times, asks the
 * generator for those times and paints the images it gets back. Times and positions come from the
 * same slot width and first slot, which keeps an image over the moment it was asked for. Without a
 * generator the bar is filled with a tile instead.
 */
#include "app/timeline/KLMovieClipCell.h"

#include "app/timeline/KLVideoThumbnailGenerator.h"

#include "shared/movie/KLMovieClip.h"
#include "shared/ui/KLInterfaceImages.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kClipColour(0x3a, 0x4a, 0x5c);

} // namespace

namespace {

double aspectRatioOf(const KLMovieClip &clip)
{
    // A clip without a usable size counts as 16:9, so the ratio stays above zero.
    const QSizeF size = clip.originalBounds().size();
    return size.width() > 0 && size.height() > 0 ? size.width() / size.height() : 16.0 / 9.0;
}

} // namespace

KLMovieClipCell::KLMovieClipCell(const std::shared_ptr<KLMovieClip> &clip, std::shared_ptr<KLVideoThumbnailGenerator> generator,
                                 qreal pixelRatio)
    : KLMovieTimelineCell(clip), mPixelRatio(pixelRatio), mAspectRatio(aspectRatioOf(*clip)), mGenerator(std::move(generator))
{
}

QSize KLMovieClipCell::thumbnailPixelSize(const KLMovieClip &clip, qreal pixelRatio)
{
    // The height is 32 logical units: at a pixel ratio of 2 and 16:9 the result is 64 pixels high
    // and ceil(113.8) = 114 wide.
    const double height = 32 * pixelRatio;
    return QSize(int(std::ceil(height * aspectRatioOf(clip))), int(height));
}

KLMovieClipCell::~KLMovieClipCell() = default;

std::shared_ptr<KLMovieClip> KLMovieClipCell::clip() const
{
    return std::static_pointer_cast<KLMovieClip>(representedObject());
}

void KLMovieClipCell::setNeedsDisplayHandler(std::function<void()> handler)
{
    if (mGenerator)
        mGenerator->setUpdateHandler(std::move(handler));
}

double KLMovieClipCell::thumbnailWidth(double height) const
{
    // At least 1, since visibleSlots divides by this width.
    return std::max(1.0, std::round(height * mAspectRatio));
}

double KLMovieClipCell::mediaTimeAt(double x) const
{
    const std::shared_ptr<KLMovieClip> object = clip();
    const double duration = object->realDuration();
    if (frame().width() <= 0 || duration <= 0)
        return 0;
    // In a frame from 100 to 300 that stands for 10 s, x = 150 is 2.5 s into the played time,
    // which clipTime then maps.
    const double played = (x - frame().x()) * duration / frame().width();
    return object->clipTime(played);
}

std::pair<qsizetype, qsizetype> KLMovieClipCell::visibleSlots(const QRectF &visible, double width) const
{
    const double from = std::max(visible.left(), frame().left()) - frame().left();
    const double to = std::min(visible.right(), frame().right()) - frame().left();
    if (to <= from)
        return { 0, 0 };
    // A half-open range that takes in partly visible slots: at a width of 50, a stretch from 120
    // to 260 within the frame gives { 2, 6 }, slots 2 to 5.
    return { qsizetype(std::floor(from / width)), qsizetype(std::ceil(to / width)) };
}

QList<double> KLMovieClipCell::visibleThumbnailTimes(const QRectF &visible) const
{
    const double width = thumbnailWidth(frame().height());
    const auto [first, last] = visibleSlots(visible, width);
    QList<double> times;
    for (qsizetype slot = first; slot < last; ++slot)
        times.append(mediaTimeAt(frame().x() + double(slot) * width));
    return times;
}

void KLMovieClipCell::draw(QPainter &painter, const QRectF &visible)
{
    QPainterPath outline;
    outline.addRoundedRect(frame(), kCornerRadius, kCornerRadius);
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.fillRect(frame(), kClipColour);
    if (!mGenerator) {
        drawMissingMedia(painter, frame().intersected(visible));
        painter.restore();
        return;
    }
    const double width = thumbnailWidth(frame().height());
    const QList<double> times = visibleThumbnailTimes(visible);
    mGenerator->requestTimes(times);
    const qsizetype first = visibleSlots(visible, width).first;
    for (qsizetype i = 0; i < times.size(); ++i) {
        // A null image leaves the clip colour showing in its slot.
        const QImage image = mGenerator->thumbnailAt(times[i]);
        if (!image.isNull())
            painter.drawImage(QRectF(frame().x() + double(first + i) * width, frame().y(), width, frame().height()), image);
    }
    painter.restore();
}

void KLMovieClipCell::drawMissingMedia(QPainter &painter, const QRectF &area) const
{
    const QImage tile = KLInterfaceImages::imageNamed(QStringLiteral("Blank_Clip")).bitmap(mPixelRatio);
    if (tile.isNull())
        return;
    QImage scaledTile = tile;
    scaledTile.setDevicePixelRatio(mPixelRatio);
    painter.fillRect(area, QBrush(scaledTile));
}
