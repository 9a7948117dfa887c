/*
 * Creates the image, effect and mask views that lie over the movie and redraws the effects when
 * the timeline changes. The effect views share one frame source owned by this object, which is why
 * the destructor detaches them from it. They are tracked through QPointer, so a view deleted
 * elsewhere becomes null in the list.
 */
#include "app/videoeditor/KLOverlayViews.h"

#include "app/videoeditor/KLEffectLayer.h"
#include "app/videoeditor/KLImageLayerView.h"
#include "app/videoeditor/KLVideoEffectView.h"
#include "app/videoeditor/KLVideoMaskView.h"

#include "shared/annotations/KLBlur.h"

KLOverlayViews::KLOverlayViews(const std::weak_ptr<KLMovieTimeManager> &manager, platform::Clock &clock,
                               platform::AudioOutput &output, std::shared_ptr<KLMovieImageGenerationPool> imagePool)
    : mTimeManager(manager), mImagePool(std::move(imagePool)), mFrames(clock, output)
{
    mFrames.setTimeManager(manager);
    // Needs the manager set just before, since the clips and player items are found through it.
    mFrames.updatePlayerOutput();
}

KLOverlayViews::~KLOverlayViews()
{
    // The views may outlive the frames they were drawing from.
    for (const QPointer<KLVideoEffectView> &view : mEffectViews)
        if (view)
            view->setDataSource(nullptr);
}

QWidget *KLOverlayViews::imageAnnotationView(const std::shared_ptr<KLMovieDocument> &document)
{
    auto *view = new KLImageLayerView(mImagePool);
    view->setMovieDocument(document);
    view->setTimeManager(mTimeManager);
    return view;
}

QWidget *KLOverlayViews::effectView(std::function<KLAnnotationObject()> pendingBlur)
{
    // There is one frame source, so the callback given last replaces the earlier one for the
    // existing effect views too. A pending object that is not a blur becomes null.
    mFrames.setPendingBlurObject([pendingBlur = std::move(pendingBlur)] {
        return pendingBlur ? std::dynamic_pointer_cast<KLBlur>(pendingBlur()) : nullptr;
    });
    auto *view = KLVideoEffectView::effectView();
    view->setDataSource(&mFrames);
    mEffectViews.append(view);
    return view;
}

QWidget *KLOverlayViews::maskView(std::function<QPainterPath()> clipBoundPath)
{
    return new KLVideoMaskView(std::move(clipBoundPath));
}

void KLOverlayViews::timelineDidUpdate()
{
    mFrames.updatePlayerOutput();
    displayEffects();
}

void KLOverlayViews::refreshEffects()
{
    mFrames.updateEffect(true);
    displayEffects();
}

void KLOverlayViews::displayEffects()
{
    // Entries of deleted views go first, because the loop below uses the pointers unchecked.
    mEffectViews.removeAll(nullptr);
    for (const QPointer<KLVideoEffectView> &view : mEffectViews)
        if (view->effectLayer().followsFrames())
            view->setNeedsDisplay(true);
}
