#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class KLBlur;

// Posted by a frame source (as sender) when a track's output has a new
// frame; every effect layer draws again.
inline const QString kPlayerOutputMediaChangedNotification = QStringLiteral("PlayerOutputMediaChanged");

// What a track's effect view asks of the overlay to draw the blurs over the
// playing video. Frames lie on the project canvas as KLCanvasPicture
// describes, scaled by frameScale(): a source that decodes its frames at the
// size the blurs work at (KLBlur::kFrameWidth) spares every draw scaling
// them. Main thread.
class KLEffectDataSource
{
public:
    virtual ~KLEffectDataSource() = default;

    // The frame to blur now; null when there is none.
    virtual QImage currentFrame(qint64 trackIndex) = 0;
    // Whether the effects must be drawn again although the frame is the same.
    virtual bool needsUpdateEffect() const = 0;
    // Called right before and right after the blurs of a draw.
    virtual void willUpdateEffect() = 0;
    virtual void didUpdateEffect() = 0;
    // The blurs the track's view draws now, in drawing order.
    virtual QList<std::shared_ptr<KLBlur>> blurObjects(qint64 trackIndex) const = 0;
    // The canvas after the crop, in project coordinates.
    virtual QRectF cropRect() const = 0;
    // Frame pixels per canvas unit: 1, or less for frames decoded smaller.
    virtual double frameScale() const { return 1.0; }
};
