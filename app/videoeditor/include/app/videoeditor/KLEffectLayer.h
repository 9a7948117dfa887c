#pragma once

#include "app/videoeditor/KLEffectLayerProtocol.h"
#include "app/videoeditor/KLMovieTransformations.h"

#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QList>

#include <functional>

// The effect view's drawing: the blurs of its track over the frame the data
// source hands out, kept as a picture of the view until something changed.
// A new frame, a dirty blur (the data source's needsUpdateEffect()), new
// bounds or a new canvas transform draw it again; any other display shows
// the kept picture: the blurred part of each blur, in the view's
// coordinates (y up), and nothing between them. The frame scaled down for blurring is kept while the
// track has blurs and dropped with the first draw without any.
//
// Every layer observes "PlayerOutputMediaChanged", from any sender, and asks
// for display then. Main thread.
class KLBlur;

class KLEffectLayer : public KLEffectLayerProtocol
{
public:
    KLEffectLayer();
    ~KLEffectLayer() override;
    KLEffectLayer(const KLEffectLayer &) = delete;
    KLEffectLayer &operator=(const KLEffectLayer &) = delete;

    // Called when the layer wants to be displayed again.
    void setNeedsDisplayHandler(std::function<void()> handler) { mNeedsDisplay = std::move(handler); }
    void refresh();

    void resetContext() override;
    void clearcache() override { mCurrentImage = QImage(); }
    KLEffectDataSource *dataSource() const override { return mDataSource; }
    void setDataSource(KLEffectDataSource *dataSource) override { mDataSource = dataSource; }
    qint64 trackIndex() const override { return mTrackIndex; }
    void setTrackIndex(qint64 trackIndex) override { mTrackIndex = trackIndex; }
    void display(const QRectF &bounds, qreal pixelRatio) override;

    // Whether the picture must be drawn again for the bounds; takes the
    // data source's frame (null while the track has no blur) as the current one.
    bool canDraw(const QRectF &bounds);
    // Draws the picture anew.
    void draw(const QRectF &bounds, qreal pixelRatio);
    // Whether a new frame can change what the layer shows: its track has
    // blurs now, or the layer still shows some.
    bool followsFrames() const;

    struct Part
    {
        QImage image;
        QRectF rect; // in the view, y up
    };
    // The picture last drawn (none: the layer is clear), and how many draws ran.
    const QList<Part> &contents() const { return mContents; }
    int drawCount() const { return mDrawCount; }
    bool hasRenderingContext() const { return mHasContext; }
    const QImage &currentImage() const { return mCurrentImage; }

private:
    const QImage &scaledFrame();
    void drawPart(KLBlur &blur, const QImage &scaled, double scale, const QRectF &crop, const QRectF &bounds, qreal pixelRatio);

    KLEffectDataSource *mDataSource = nullptr;
    qint64 mTrackIndex = 0;
    KLMovieTransformations mTransformer;
    platform::AffineTransform mDrawnTransform;
    QImage mCurrentImage;
    bool mHasContext = false;
    QImage mScaledFrame;
    qint64 mScaledFrameKey = 0;
    QList<Part> mContents;
    int mDrawCount = 0;
    std::function<void()> mNeedsDisplay;
    platform::ObserverToken mOutputObserver;
};
