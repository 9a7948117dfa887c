/*
 * Owns the media, audio and camera pages of one movie and connects them to the timeline. load
 * builds the pages, wires their delegates, loads them and only then starts observing; unload goes
 * the other way. The three pages and the datasource exist together or not at all, so a check of
 * one answers for the rest. The timeline is fetched through a callback at each use because it can
 * be missing or arrive later, in which case didLoadTimeline completes the wiring.
 */
#include "app/videopalette/KLVideoPalettePages.h"

#include "KLTimelineAudioDatasource.h"

#include "app/timeline/KLTimelineViewController.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/camera/KLCameraViewController.h"
#include "app/videoeditor/sound/KLAudioViewController.h"

#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/timeline/KLTimelineEditing.h"

KLVideoPalettePages::KLVideoPalettePages(TimelineSource timeline) : mTimeline(std::move(timeline)) {}

KLVideoPalettePages::~KLVideoPalettePages()
{
    unload();
}

void KLVideoPalettePages::load(const std::shared_ptr<KLMovieDocument> &document)
{
    // Loading twice is allowed: the earlier pages go first. Without a document or a movie the
    // function stops after that, and the view getters return null.
    unload();
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    if (!movie)
        return;
    mDatasource = std::make_unique<KLTimelineAudioDatasource>(movie, mTimeline);
    mAudio = std::make_unique<KLAudioViewController>();
    // The audio page gets a bare pointer, so the datasource has to live longer than the page;
    // unload resets them in that order.
    mAudio->setDatasource(mDatasource.get());
    mAudio->setDocument(document.get());
    mCamera = std::make_unique<KLCameraViewController>();
    mCamera->setMovie(movie);
    mCamera->setDocument(document.get());
    mMedia = std::make_unique<KLMediaViewController>();
    mMedia->setDelegate(this);
    mMedia->setMovie(movie, movie->moviePath());
    mMedia->setDocument(document.get());
    // The timeline may not exist yet. The pages then load without this delegate until
    // didLoadTimeline sets it.
    if (KLTimelineViewController *timeline = mTimeline()) {
        mAudio->setAudioPropertyDelegate(timeline->editing().timelineObjectContainer());
        mMedia->setAudioPropertyDelegate(timeline->editing().timelineObjectContainer());
    }
    mAudio->load();
    mMedia->load();
    mCamera->updateView();
    // Observing starts last because the callbacks use mAudio and mCamera without a check.
    observeEditor();
}

void KLVideoPalettePages::unload()
{
    // Observers go first so that no notification reaches a page that is being taken down.
    mObservers.clear();
    if (mAudio)
        mAudio->unload();
    if (mMedia)
        mMedia->unload();
    mMedia.reset();
    mAudio.reset();
    mCamera.reset();
    mDatasource.reset();
}

QWidget *KLVideoPalettePages::mediaView() const
{
    return mMedia ? mMedia->mediaView() : nullptr;
}

QWidget *KLVideoPalettePages::audioView() const
{
    return mAudio ? mAudio->view() : nullptr;
}

QWidget *KLVideoPalettePages::cameraView() const
{
    return mCamera ? mCamera->containerView() : nullptr;
}

void KLVideoPalettePages::didLoadTimeline()
{
    // Testing the audio page is enough, as load creates the media and camera pages along with it.
    if (!mAudio)
        return;
    KLTimelineViewController *timeline = mTimeline();
    // A timeline that has gone resets the delegate to null, so the pages do not keep the old
    // container.
    mAudio->setAudioPropertyDelegate(timeline ? timeline->editing().timelineObjectContainer() : nullptr);
    mMedia->setAudioPropertyDelegate(timeline ? timeline->editing().timelineObjectContainer() : nullptr);
    // The new timeline may have another selection, so the audio page reads it again.
    mAudio->selectionDidChange();
    mCamera->didLoadTimeline();
}

void KLVideoPalettePages::observeEditor()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDidUpdatSelectionNotification,
                                            [this](const platform::Notification &) { mAudio->selectionDidChange(); }));
    mObservers.push_back(center.addObserver(kKLVideoEditorDidLoadTimelineNotification,
                                            [this](const platform::Notification &) { didLoadTimeline(); }));
    // The movie's time follows the player's play head.
    mObservers.push_back(center.addObserver(kCurrentClipTimeNotification, [this](const platform::Notification &note) {
        // A notification without the time key reads as 0.
        mCamera->didPlayAtTime(note.userInfo.value(kCurrentTimeKey).toDouble());
    }));
}

// --- The media page's actions and keys: the timeline's ------------------------------------------------

bool KLVideoPalettePages::validateAction(qint32 action)
{
    KLTimelineViewController *timeline = mTimeline();
    // Without a timeline no action is valid, and handleAction drops whatever is sent to it.
    return timeline && timeline->editing().validateTimelineAction(action);
}

void KLVideoPalettePages::handleAction(qint32 action, const QVariantMap &info)
{
    if (KLTimelineViewController *timeline = mTimeline())
        timeline->editing().handleTimelineAction(action, info);
}

bool KLVideoPalettePages::handlesKeyEvent(const platform::Event &event)
{
    KLTimelineViewController *timeline = mTimeline();
    return timeline && timeline->doesHandlesKeyDownEvent(event);
}

void KLVideoPalettePages::handleKeyEvent(const platform::Event &event)
{
    if (KLTimelineViewController *timeline = mTimeline())
        timeline->keyDown(event);
}
