#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <memory>
#include <utility>

class KLMovieDocument;
class QWidget;

namespace platform {
class Event;
}

// Where an overlay view sends its mouse and key events: the video
// annotation session, or (while the overlay takes no input, in full screen)
// the player. Every event is optional.
class KLOverlayEventHandler
{
public:
    virtual ~KLOverlayEventHandler() = default;
    virtual void overlayMouseDown(const platform::Event &) {}
    virtual void overlayMouseDragged(const platform::Event &) {}
    virtual void overlayMouseUp(const platform::Event &) {}
    virtual void overlayMouseMoved(const platform::Event &) {}
    virtual void overlayKeyDown(const platform::Event &) {}
    virtual void overlayKeyUp(const platform::Event &) {}
    virtual void overlayScrollWheel(const platform::Event &) {}
};

// One view of the annotation overlay over the video, as the annotation
// session sees it: a transparent widget over the whole movie area with the
// timeline track whose annotations it shows and the list of the annotations
// that draw into it. Three kinds: the editor views (KLVideoEditorView), into
// which ordinary annotations draw; the image views, one per image
// annotation; the effect views, one per track, which draw the blurs of
// their track over the moving picture.
class KLOverlayTrackView
{
public:
    enum class Kind { Editor,
                      Image,
                      Effect };

    virtual ~KLOverlayTrackView() = default;

    virtual Kind overlayKind() const = 0;
    virtual QWidget *overlayWidget() = 0;
    qint64 trackIndex() const { return mTrackIndex; }
    void setTrackIndex(qint64 track) { mTrackIndex = track; }
    KLAnnotationObjects &annotations() { return mAnnotations; }
    const KLAnnotationObjects &annotations() const { return mAnnotations; }
    // Takes what the view shows at the movie's time now; answers whether
    // that differs from what it showed at the time before.
    bool showsOtherAnnotations(const KLAnnotationObjects &shown) { return std::exchange(mShownAtTime, shown) != shown; }

    // Asks the view to draw a rectangle again, in canvas coordinates.
    virtual void setNeedsDisplayInCanvasRect(const QRectF &rect) = 0;
    // The session's handler, or the player's while the overlay takes no input.
    virtual void setEventHandler(const std::weak_ptr<KLOverlayEventHandler> &handler) = 0;
    // Lets go of what it holds (loads, frame outputs) before it goes.
    virtual void cleanUp() {}

private:
    qint64 mTrackIndex = 0;
    KLAnnotationObjects mAnnotations;
    KLAnnotationObjects mShownAtTime;
};

// What the session asks of the view that shows one image annotation.
class KLImageLayerViewInterface
{
public:
    virtual ~KLImageLayerViewInterface() = default;
    // Cheap drawing while a gesture moves or sizes the picture.
    virtual void setLayerDrawingOptimizationEnabled(bool enabled) = 0;
    // The picture again at its size on screen.
    virtual void updateLayer() = 0;
    // updateLayer() only when the picture shown is not the one the time asks for.
    virtual void refreshIfNeeded() = 0;
    // Whether the picture has arrived (its selection knobs show only then).
    virtual bool showsImage() const = 0;
};

// Makes the overlay's image, effect and mask views. The overlay works
// without one: image annotations then draw into the editor view of their
// track, blurs are not drawn and nothing is dimmed.
class KLOverlayViewFactory
{
public:
    virtual ~KLOverlayViewFactory() = default;

    // A widget that is a KLOverlayTrackView of kind Image and a
    // KLImageLayerViewInterface, for the document's image annotations.
    virtual QWidget *imageAnnotationView(const std::shared_ptr<KLMovieDocument> &document) = 0;
    // A widget that is a KLOverlayTrackView of kind Effect; it asks the
    // pending blur (the one being drawn, or none) as its track's blurs do.
    virtual QWidget *effectView(std::function<KLAnnotationObject()> pendingBlur) = 0;
    // The view that dims everything outside the path (view coordinates).
    virtual QWidget *maskView(std::function<QPainterPath()> clipBoundPath) = 0;
    // The movie time changed, or its timeline did: the effect views pull
    // new frames; the blurs and the mask draw again.
    virtual void didPlayAtTime() {}
    virtual void timelineDidUpdate() {}
    virtual void refreshEffects() {}
};
