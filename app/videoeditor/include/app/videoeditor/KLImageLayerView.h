#pragma once

#include "app/videoeditor/KLMovieTransformations.h"
#include "app/videoeditor/KLOverlayTrackView.h"

#include "platform/ui/View.h"

#include <QImage>
#include <QList>

#include <atomic>
#include <memory>

struct KLImageGenerationObserver;
class KLMovieImageGenerationPool;
class KLMovieDocument;
class KLMovieTimeManager;
class KLStyledImageObject;
namespace platform {
class OperationQueue;
}

// What the image layer views ask of the overlay.
class KLImageLayerViewDelegate
{
public:
    virtual ~KLImageLayerViewDelegate() = default;
    virtual void resetCursorRects() = 0;
};

// The view of one image annotation over the video. The picture comes from
// the movie image pool (one load shared by every view of the same file) and
// is drawn where the annotation lies, turned by its angle and mirrored when
// its width or height is negative, with its opacity and shadow; its frame
// line is a border around it that turns with it but is never mirrored.
//
// Each update places the picture at once (scaled from the loaded one) and
// draws it again at its size on screen on a queue of one thread; an update
// cancels the drawing still queued, so only the last reaches the view. A
// file that is gone, unreadable or no picture shows "MediaFileMissing" in
// the annotation's frame, never an empty frame.
//
// It shows its first annotation only while that is visible at the movie's
// current time, and lets go of the picture otherwise and when it is taken
// out of its superview. Main thread (the
// drawing queue works on copies).
class KLImageLayerView : public platform::View, public KLOverlayTrackView, public KLImageLayerViewInterface
{
public:
    // Where the view stands: what it shows and how, for the drawing and tests.
    struct Placement
    {
        QRectF imageFrame; // in view coordinates, y up
        qreal angle = 0.0;
        bool flipX = false;
        bool flipY = false;
        qreal opacity = 1.0;
        qreal borderWidth = 0.0;
        QColor borderColor = Qt::transparent;
        bool shadow = false;
        QRectF shadowPath; // around the image frame's centre
        QSizeF shadowOffset;
        QColor shadowColor = Qt::transparent;
        qreal shadowRadius = 0.0;
        bool smooth = true;
    };

    // The pictures come from the overlay's pool.
    explicit KLImageLayerView(std::shared_ptr<KLMovieImageGenerationPool> pool, QWidget *parent = nullptr);
    ~KLImageLayerView() override;

    // The document gives the zoom factor and whether it is loaded; the time
    // manager (its movie's) what is visible now.
    void setMovieDocument(const std::weak_ptr<KLMovieDocument> &document) { mMovieDocument = document; }
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &manager) { mTimeManager = manager; }
    void setDelegate(KLImageLayerViewDelegate *delegate) { mDelegate = delegate; }
    bool layerDrawingOptimizationEnabled() const { return mOptimizing; }

    // --- As an overlay view: annotations() holds the image annotation first.
    Kind overlayKind() const override { return Kind::Image; }
    QWidget *overlayWidget() override { return this; }
    // The annotation changed: placed and styled anew, drawn again unless a
    // gesture is under way.
    void setNeedsDisplayInCanvasRect(const QRectF &rect) override;
    // Receives the view's mouse and key events.
    void setEventHandler(const std::weak_ptr<KLOverlayEventHandler> &handler) override { mEventHandler = handler; }
    void cleanUp() override { cleanUpLayers(); }
    void setLayerDrawingOptimizationEnabled(bool enabled) override { mOptimizing = enabled; }
    bool showsImage() const override { return mDrawn && !mImage.isNull(); }
    // Shows the first annotation as it is now, or cleans up when it is not visible.
    void updateLayer() override;
    // Asks for an update only when the view is not showing its annotation
    // or the annotation is no longer visible.
    bool needRefresh() const;
    void refreshIfNeeded() override;
    // The image annotations visible at the movie's current time, in registry order.
    KLAnnotationObjects imageAnnotations() const;
    void cleanUpLayers();

    bool isAnnotationDrawn() const { return mDrawn; }
    const Placement &placement() const { return mPlacement; }
    // The picture as loaded, and as last drawn at its size on screen.
    const QImage &loadedImage() const { return mImage; }
    const QImage &drawnImage() const { return mDrawnImage; }
    // How many drawings reached the view (tests).
    int drawingsArrived() const { return mDrawingsArrived; }
    // A point of the view on the canvas; the zero point while the document is not loaded.
    QPointF convertPointToImageCoordinate(const QPointF &point) const;

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void resetCursorRects() override;

protected:
    // Taken out of its superview, the view lets go of its picture.
    bool event(QEvent *event) override;

private:
    KLStyledImageObject *imageAnnotation() const;
    void imageArrived(const QImage &image);
    void setTransformations(const KLStyledImageObject &annotation);
    void drawProperties(const KLStyledImageObject &annotation);
    void queueDrawing();
    double zoomFactor() const;

    std::weak_ptr<KLMovieDocument> mMovieDocument;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    KLImageLayerViewDelegate *mDelegate = nullptr;
    std::weak_ptr<KLOverlayEventHandler> mEventHandler;
    KLMovieTransformations mTransformer;
    bool mOptimizing = false;
    bool mDrawn = false;
    Placement mPlacement;
    QImage mImage;
    QImage mDrawnImage;
    int mDrawingsArrived = 0;
    std::shared_ptr<KLMovieImageGenerationPool> mPool;
    std::shared_ptr<KLImageGenerationObserver> mImageRequest;
    std::shared_ptr<std::atomic<bool>> mDrawingCancelled;
    std::unique_ptr<platform::OperationQueue> mQueue;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
