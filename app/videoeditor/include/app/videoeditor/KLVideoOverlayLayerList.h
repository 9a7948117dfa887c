#pragma once

#include "app/videoeditor/KLOverlayTrackView.h"

#include "shared/annotations/KLViewLayer.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class KLMovieAnnotation;
class KLMovieClip;
class KLVideoEditActionsManager;
class KLVideoEditorView;
class QWidget;

// The layer keys under which the annotation session asks for the surface
// an annotation draws into.
inline const QString kAnnotationLayerKey = QStringLiteral("kAnnotationLayer");
inline const QString kImageLayerKey = QStringLiteral("kImageLayer");
inline const QString kBlurLayerKey = QStringLiteral("kBlurLayer");
inline const QString kSelectionLayerKey = QStringLiteral("kSelectionLayer");

// What the layer list asks of the overlay: its top-most view, new views of
// each kind (none where no such view can be made) and the container that
// holds them all.
class KLVideoOverlayViewSource
{
public:
    virtual ~KLVideoOverlayViewSource() = default;
    virtual KLVideoEditorView *overlayView() const = 0;
    virtual KLOverlayTrackView *makeEditorView() = 0;
    virtual KLOverlayTrackView *makeImageView() = 0;
    virtual KLOverlayTrackView *makeEffectView() = 0;
    virtual QWidget *containerView() const = 0;
    // Lays out a view just added to the container.
    virtual void layoutView(QWidget *view) = 0;
};

// The surface over one overlay view: what an annotation draws into.
class KLOverlaySurface : public KLViewLayer::View
{
public:
    explicit KLOverlaySurface(KLOverlayTrackView &view);
    KLOverlayTrackView *trackView() const;
    QWidget *widget() const { return mWidget; }

    void setNeedsDisplayInRect(const QRectF &rect) override;
    bool needsDisplay() const override { return false; }
    void setNeedsDisplay(bool needsDisplay) override;
    QRectF bounds() const override;

private:
    QPointer<QWidget> mWidget;
    KLOverlayTrackView *mView;
};

// The annotation session's overlay views in stacking order, one surface a
// view: the overlay view first (the selection surface of every
// annotation), then editor views of the tracks, one image view per image
// annotation and one effect view per track for the blurs. It finds or makes
// the surface of an annotation by its kind and track, links every
// annotation of the movie (the top-most last, so that their views come
// last), those that start during a clip when the clip's view comes, and the
// annotation being drawn; after a change of the content layers it links
// everything again and puts each view next to its track's neighbours, so
// that an annotation on a higher track draws above lower clips and
// annotations.
class KLVideoOverlayLayerList
{
public:
    using Surface = std::shared_ptr<KLViewLayer>;

    explicit KLVideoOverlayLayerList(KLVideoEditActionsManager &session) : mSession(session) {}

    void setViewSource(const std::shared_ptr<KLVideoOverlayViewSource> &source) { mSource = source; }
    const QList<Surface> &viewLayers() const { return mSurfaces; }
    // The overlay view's; made (first in the list) when there is none yet.
    Surface selectionLayer();
    Surface topMostLayer() const { return mTopMost; }
    void begin();
    void end();

    QList<Surface> layersForTrack(qint64 track) const;
    QList<Surface> layersForTrack(qint64 track, bool effectViews) const;
    Surface blurViewFor(qint64 track) const;
    bool shouldCreateLayer(qint64 track, bool effectView) const;
    Surface layerForKey(const QString &key, const std::shared_ptr<KLMovieAnnotation> &annotation);
    void linkDocument(bool link);
    void linkClip(const KLMovieClip &clip);
    // The annotation being drawn, on the track it will get.
    void linkPendingObject(const KLAnnotationObject &pending, qint64 track);
    // A new image annotation gets its own view above its track's editor view.
    void placeImageAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation);
    // Every annotation linked again, each view next to its track's neighbours.
    void restack();
    void didRemoveAnnotations(const QList<std::shared_ptr<KLMovieAnnotation>> &removed);

    static QString kindOf(const KLAnnotationObject &annotation);
    static KLOverlayTrackView *trackViewOf(const std::shared_ptr<KLDrawingViewLayer> &surface);
    static QWidget *widgetOf(const std::shared_ptr<KLDrawingViewLayer> &surface);

private:
    Surface appendSurface(KLOverlayTrackView *view, qint64 track);
    Surface newEffectSurface(qint64 track);
    Surface annotationSurface(const std::shared_ptr<KLMovieAnnotation> &annotation);
    void link(const std::shared_ptr<KLMovieAnnotation> &annotation, bool link, bool detachFirst);
    void detachFromView(const KLAnnotationObject &annotation);
    void sortViewLists();
    void putBack(const Surface &surface);
    void addToContainer(QWidget *view, QWidget *neighbour, bool above);

    KLVideoEditActionsManager &mSession;
    std::weak_ptr<KLVideoOverlayViewSource> mSource;
    QList<Surface> mSurfaces;
    Surface mTopMost;
    bool mShouldCreateAnnotationLayer = true;
};
