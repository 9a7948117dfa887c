#pragma once

#include "app/timeline/KLMovieTimelineCell.h"

#include <QList>

#include <functional>
#include <memory>

class KLMovieClip;
class KLVideoThumbnailGenerator;

// The cell of a clip in its track's video row: a strip of thumbnails, each
// the frame of the media time at its left edge, as wide as the clip's
// picture at the row's height. Only the thumbnails in view are drawn and
// asked for; the generator makes them off the main thread and the cell asks
// to be drawn again when they are in. Clips of one media file share one
// generator, which outlives the cells (a reload of the timeline keeps what
// it has made). A clip whose media are gone has none and shows the
// "Blank_Clip" pattern. Main thread.
class KLMovieClipCell : public KLMovieTimelineCell
{
public:
    KLMovieClipCell(const std::shared_ptr<KLMovieClip> &clip, std::shared_ptr<KLVideoThumbnailGenerator> generator,
                    qreal pixelRatio = 1.0);
    // The pixel size of the thumbnails of the clip's picture at the row's height.
    static QSize thumbnailPixelSize(const KLMovieClip &clip, qreal pixelRatio);
    ~KLMovieClipCell() override;

    std::shared_ptr<KLMovieClip> clip() const;
    bool hasMedia() const { return mGenerator != nullptr; }
    // The width of one thumbnail at a row height.
    double thumbnailWidth(double height) const;
    // The media times of the thumbnails whose slots meet `visible`, in order.
    QList<double> visibleThumbnailTimes(const QRectF &visible) const;
    KLVideoThumbnailGenerator *thumbnailGenerator() const { return mGenerator.get(); }
    void setNeedsDisplayHandler(std::function<void()> handler);

    void draw(QPainter &painter, const QRectF &visible) override;

private:
    // The first and past-the-last slot meeting the visible span.
    std::pair<qsizetype, qsizetype> visibleSlots(const QRectF &visible, double width) const;
    double mediaTimeAt(double x) const;
    void drawMissingMedia(QPainter &painter, const QRectF &area) const;

    qreal mPixelRatio;
    double mAspectRatio = 16.0 / 9.0;
    std::shared_ptr<KLVideoThumbnailGenerator> mGenerator;
};
