/*
 * Joins a player to the composer that lays out its clip views, and passes input on to the
 * delegate. setPlayer() defers loadPlayer(), which makes the composer on first need; until then
 * calls meant for the composer are skipped, except playerViews(), which forces the load. Clip
 * views the composer adds and mouse, key and scroll events go to the delegate, and are dropped
 * when there is none.
 */
#include "app/videoeditor/KLAVPlayerView.h"

#include "platform/av/Player.h"
#include "platform/foundation/Dispatch.h"

KLAVPlayerView::KLAVPlayerView(platform::Clock &clock, platform::AudioOutput &output, QWidget *parent)
    : platform::View(parent), mClock(clock), mOutput(output)
{
    setObjectName(QStringLiteral("movieView"));
}

KLAVPlayerView::~KLAVPlayerView() = default;

void KLAVPlayerView::setPlayer(platform::Player *player)
{
    if (player == mPlayer)
        return;
    mPlayer = player;
    // A player whose item failed (media gone) still shows the clips it can.
    if (!player || !player->currentItem() || player->currentItem()->status() == platform::PlayerItem::Status::Unknown)
        return;
    // When the block runs, the view may have gone or been given another player. The alive test
    // comes first because comparing with mPlayer already reads this view; a superseded player is
    // neither loaded nor announced.
    platform::dispatchMain([this, alive = std::weak_ptr<bool>(mAlive), player] {
        if (alive.expired() || player != mPlayer)
            return;
        loadPlayer();
        if (mDelegate)
            mDelegate->didLoadPlayer();
    });
}

void KLAVPlayerView::loadPlayer()
{
    if (!mComposer) {
        mComposer = std::make_unique<KLVideoPlayerComposer>(mClock, mOutput);
        // The time manager is read only as the composer is made, so the delegate must be set
        // before the first load.
        mComposer->setTimeManager(mDelegate ? mDelegate->timeManager() : nullptr);
        mComposer->setDelegate(this);
        mComposer->initializePlayerLayer(mPlayer, mViewBounds);
    }
    if (mPlayer)
        mPlayer->seekToTime(platform::MediaTime(0));
}

QList<KLCustomTrackView *> KLAVPlayerView::playerViews()
{
    // Loading here also seeks a player that is set to its start, and does not call
    // didLoadPlayer().
    if (!mComposer)
        loadPlayer();
    return mComposer->playerViews();
}

bool KLAVPlayerView::containsPoint(const QPointF &point) const
{
    return mComposer && mComposer->hitTest(point);
}

void KLAVPlayerView::setViewBounds(const QRectF &bounds)
{
    // Kept even without a composer, since loadPlayer() hands it to initializePlayerLayer().
    mViewBounds = bounds;
    if (mComposer)
        mComposer->setViewBounds(bounds);
}

void KLAVPlayerView::updateClipFrames()
{
    if (mComposer)
        mComposer->updateClipFrames();
}

void KLAVPlayerView::syncToMainPlayerRate()
{
    if (mComposer)
        mComposer->syncToMainPlayerRate();
}

void KLAVPlayerView::didAddPlayerView(KLCustomTrackView *trackView, const std::shared_ptr<KLMovieClip> &clip)
{
    if (mDelegate)
        mDelegate->didAddPlayerView(trackView, clip);
}

void KLAVPlayerView::mouseDown(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseDownInsideView(event.locationInView(*this));
}

void KLAVPlayerView::mouseDragged(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseDraggedInsideView(event.locationInView(*this));
}

void KLAVPlayerView::mouseUp(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseUpInsideView(event.locationInView(*this));
}

void KLAVPlayerView::mouseMoved(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseMovedInsideView(event.locationInView(*this));
}

void KLAVPlayerView::keyDown(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->keyDown(event);
}

void KLAVPlayerView::scrollWheel(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->scrollWheel(event);
}
