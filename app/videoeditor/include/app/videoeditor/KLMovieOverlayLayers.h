#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// One view of the annotation overlay, with the timeline track whose
// annotations it draws; an effect view (blur) is placed above every track.
struct KLOverlayLayerView
{
    QPointer<QWidget> view;
    qint64 trackIndex = 0;
    bool isEffect = false;
};

// What the player's view stack asks of the annotation overlay over the
// video: its per-track views, its mask and selection views (placed on top),
// and the two reports of a new layout. Without an overlay the stack holds
// the clip players' track views alone.
class KLMovieOverlayLayers
{
public:
    virtual ~KLMovieOverlayLayers() = default;
    virtual QList<KLOverlayLayerView> viewLayers() const = 0;
    virtual QWidget *maskView() const = 0;
    virtual QWidget *selectionView() const = 0;
    virtual void didUpdateZoomFactor() = 0;
    virtual void didUpdateOverlayFrames() = 0;
};
