#pragma once

#include "app/videoeditor/KLOverlayFrameSource.h"
#include "app/videoeditor/KLOverlayTrackView.h"

#include <QList>
#include <QPointer>

class KLMovieImageGenerationPool;
class KLVideoEffectView;

// The overlay's image, effect and mask views, made for one movie: image
// layer views of the document's image annotations, effect views that blur
// the frames of one shared KLOverlayFrameSource, and the mask. Made by the
// overlay for its movie, with the overlay's image pool; the views it hands
// out belong to their parents.
class KLOverlayViews : public KLOverlayViewFactory
{
public:
    KLOverlayViews(const std::weak_ptr<KLMovieTimeManager> &manager, platform::Clock &clock, platform::AudioOutput &output,
                   std::shared_ptr<KLMovieImageGenerationPool> imagePool);
    ~KLOverlayViews() override;

    KLOverlayFrameSource &frameSource() { return mFrames; }

    QWidget *imageAnnotationView(const std::shared_ptr<KLMovieDocument> &document) override;
    QWidget *effectView(std::function<KLAnnotationObject()> pendingBlur) override;
    QWidget *maskView(std::function<QPainterPath()> clipBoundPath) override;
    // The effect views draw again (they pull frames while a blur shows).
    void didPlayAtTime() override { displayEffects(); }
    // New track outputs when the preview's item changed.
    void timelineDidUpdate() override;
    void refreshEffects() override;

private:
    void displayEffects();

    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    std::shared_ptr<KLMovieImageGenerationPool> mImagePool;
    KLOverlayFrameSource mFrames;
    QList<QPointer<KLVideoEffectView>> mEffectViews;
};
