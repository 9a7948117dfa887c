#pragma once

#include <QRectF>

class KLEffectDataSource;

// The drawing behind a KLVideoEffectView: it asks its data source for the
// frame and the blurs of its track and draws them into the current graphics
// context. The data source is not owned; whoever sets it clears it before
// it goes.
class KLEffectLayerProtocol
{
public:
    virtual ~KLEffectLayerProtocol() = default;

    // Drops what the drawing keeps for the window it drew in.
    virtual void resetContext() = 0;
    // Drops the frame kept from the last draw.
    virtual void clearcache() = 0;
    virtual KLEffectDataSource *dataSource() const = 0;
    virtual void setDataSource(KLEffectDataSource *dataSource) = 0;
    virtual qint64 trackIndex() const = 0;
    virtual void setTrackIndex(qint64 trackIndex) = 0;
    // Draws the layer over `bounds` (the view's, y up) into
    // platform::GraphicsContext::current(); `pixelRatio` is the view's
    // device pixel ratio.
    virtual void display(const QRectF &bounds, qreal pixelRatio) = 0;
};
