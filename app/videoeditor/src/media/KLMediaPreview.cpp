/*
 * Shows a picture or plays a sound or video inside a container widget. A picture goes through a
 * thumbnail file, which is generated when it is absent or out of date; other media get a player
 * whose controls appear once its item has loaded. Both paths finish in callbacks that may outlive
 * this object, so they hold a weak reference to mAlive and test it before touching any member.
 * unloadPlayer undoes what the player path sets up and has to run before another player is loaded.
 */
#include "app/videoeditor/media/KLMediaPreview.h"

#include "app/videoeditor/media/KLMoviePlayerView.h"

#include "shared/movie/KLAsset.h"
#include "shared/movierender/KLAssetAddAction.h"
#include "shared/movierender/KLImageGenerator.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/av/Composition.h"
#include "platform/av/Player.h"
#include "platform/foundation/Dispatch.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kPlayButtonSide = 32;

// The whole file as a player item; its video's natural size, empty for a sound.
std::shared_ptr<platform::PlayerItem> itemOfFile(const std::shared_ptr<const platform::MediaAsset> &media, QSizeF &naturalSize)
{
    platform::Composition composition;
    composition.insertTimeRange({ platform::MediaTime(0), media->duration() }, media, platform::MediaTime(0));
    naturalSize = {};
    // With several video tracks the last one's size is kept; with none the size stays empty.
    for (const platform::MediaTrack &track : media->tracksWithKind(platform::MediaKind::Video))
        naturalSize = track.naturalSize;
    composition.setNaturalSize(naturalSize);
    return std::make_shared<platform::PlayerItem>(std::move(composition));
}

} // namespace

KLMediaPreview::KLMediaPreview(QWidget &container) : mContainer(container)
{
    buildViews();
}

KLMediaPreview::~KLMediaPreview()
{
    // Runs first, while the player view still exists to be detached. The deletes then cover views
    // that are still alive; a view already destroyed with its parent reads as null, and deleting
    // null does nothing.
    unloadPlayer();
    delete mVideoPreview.data();
    delete mImagePreview.data();
}

void KLMediaPreview::buildViews()
{
    mVideoPreview = new QWidget;
    mVideoPreview->setObjectName(QStringLiteral("videoPreview"));
    auto *layout = new QVBoxLayout(mVideoPreview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    mMoviePlayerView = new KLMoviePlayerView(mVideoPreview);
    mSlider = new QSlider(Qt::Horizontal, mVideoPreview);
    mSlider->setObjectName(QStringLiteral("previewSlider"));
    // A child of the player view but in no layout, so that it floats over the picture.
    // playerDidBecomeReady places it by hand.
    mPlayButton = new QPushButton(mMoviePlayerView);
    mPlayButton->setObjectName(QStringLiteral("playButton"));
    mPlayButton->setFlat(true);
    mPlayButton->setFixedSize(kPlayButtonSide, kPlayButtonSide);
    mPlayButton->setIconSize({ kPlayButtonSide, kPlayButtonSide });
    mPlayButton->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("mediaPlay")));
    layout->addWidget(mMoviePlayerView, 1);
    layout->addWidget(mSlider);
    QObject::connect(mPlayButton, &QPushButton::clicked, mVideoPreview, [this] { playButtonTapped(); });
    QObject::connect(mSlider, &QSlider::sliderMoved, mVideoPreview, [this](int value) { sliderMoved(value); });
    // Covers key presses and clicks beside the handle, which sliderMoved does not report. At this
    // point the slider position is already new but the value is still old, so the position is
    // read. Neither signal is caused by setValue, so following the player does not start a seek.
    QObject::connect(mSlider, &QSlider::actionTriggered, mVideoPreview, [this] { sliderMoved(mSlider->sliderPosition()); });
    mImagePreview = new QLabel;
    mImagePreview->setObjectName(QStringLiteral("imagePreview"));
    mImagePreview->setAlignment(Qt::AlignCenter);
    // Lets the label shrink below its pixmap, which would otherwise set its minimum size.
    mImagePreview->setMinimumSize(1, 1);
}

void KLMediaPreview::showInContainer(QWidget *view)
{
    if (view->parentWidget() == &mContainer)
        return;
    view->setParent(&mContainer);
    if (!mContainer.layout())
        new QVBoxLayout(&mContainer);
    mContainer.layout()->setContentsMargins(0, 0, 0, 0);
    mContainer.layout()->addWidget(view);
    // Needed because setParent hides a widget.
    view->show();
}

void KLMediaPreview::loadPreviewForAsset(const std::shared_ptr<KLAsset> &asset, const QString &documentPath)
{
    if (!asset)
        return;
    if (asset->type() == KLAsset::kImageAsset) {
        showInContainer(mImagePreview);
        loadImage(asset, documentPath);
        return;
    }
    showInContainer(mVideoPreview);
    // The old player's observers must be removed while that player still exists, so it is unloaded
    // before mPlayer is replaced.
    unloadPlayer();
    loadPlayerWithAsset(asset);
}

void KLMediaPreview::cleanupPreview()
{
    unloadPlayer();
    for (QWidget *view : { static_cast<QWidget *>(mVideoPreview), static_cast<QWidget *>(mImagePreview) }) {
        if (view && view->parentWidget()) {
            view->hide();
            // Detached views no longer die with the container and can be shown again by the next
            // load.
            view->setParent(nullptr);
        }
    }
    if (mImagePreview)
        mImagePreview->clear();
}

// --- Pictures ------------------------------------------------------------------------------------------

void KLMediaPreview::loadImage(const std::shared_ptr<KLAsset> &asset, const QString &documentPath)
{
    const QString thumbnail = KLAssetAddAction::thumbnailPath(documentPath, asset->path());
    // The thumbnail is reused unless the picture is newer. One written at 12:05 serves a picture
    // saved at 12:00, but not one saved again at 12:10.
    if (QFileInfo(thumbnail).isFile() && QFileInfo(thumbnail).lastModified() >= QFileInfo(asset->path()).lastModified()) {
        showImage(thumbnail);
        return;
    }
    if (mImageGenerator)
        mImageGenerator->cleanUP();
    mImageGenerator = std::make_unique<KLImageGenerator>();
    mImageGenerator->setAsset(asset);
    mImageGenerator->generateImage(thumbnail, [alive = std::weak_ptr<bool>(mAlive), this, thumbnail](bool written) {
        // The result is handed to the main thread, where widgets may be used, and the alive test
        // is made there, just before the picture is shown.
        platform::dispatchMain([alive, this, thumbnail, written] {
            if (!alive.lock())
                return;
            if (written)
                showImage(thumbnail);
        });
    });
}

void KLMediaPreview::showImage(const QString &path)
{
    const QPixmap picture(path);
    // An unreadable file leaves the present picture in place.
    if (picture.isNull())
        return;
    // Fits the picture to the container in either direction: 4000 by 3000 in an 800 by 800
    // container becomes 800 by 600. The lower bound of 1 by 1 avoids an empty target when the
    // container has no size yet.
    const QSize fitted = picture.size().scaled(mContainer.size().expandedTo({ 1, 1 }), Qt::KeepAspectRatio);
    mImagePreview->setPixmap(picture.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// --- The player --------------------------------------------------------------------------------------

void KLMediaPreview::loadPlayerWithAsset(const std::shared_ptr<KLAsset> &asset)
{
    mSlider->setValue(mSlider->minimum());
    const std::shared_ptr<platform::MediaAsset> media = std::make_shared<platform::MediaAsset>(asset->path());
    QSizeF naturalSize;
    const std::shared_ptr<platform::PlayerItem> item = itemOfFile(media, naturalSize);
    mPlayer = std::make_unique<platform::Player>(item);
    // Bound to this item, so the end of another player's item does not arrive here.
    mEndObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kPlayerItemDidPlayToEndTimeNotification, item.get(), [this](const platform::Notification &) { moviePlayerDidEnd(); });
    item->loadValuesAsynchronously([alive = std::weak_ptr<bool>(mAlive), this, item, naturalSize](const platform::Error &error) {
        // Another asset may have been loaded in the meantime, so the result counts only if its
        // item is still the current one. After an error the slider and button stay hidden, as
        // unloadPlayer left them.
        if (!alive.lock() || !mPlayer || mPlayer->currentItem() != item || error)
            return;
        mMoviePlayerView->setMovieToPlayer(mPlayer.get(), naturalSize);
        playerDidBecomeReady();
    });
}

void KLMediaPreview::playerDidBecomeReady()
{
    mSlider->show();
    mPlayButton->show();
    // Centres the button: in a view 320 wide and 200 high, the 32-pixel button goes to (144, 84).
    mPlayButton->move((mMoviePlayerView->width() - mPlayButton->width()) / 2, (mMoviePlayerView->height() - mPlayButton->height()) / 2);
    mPlayButton->raise();
    // The scale has to be set before the slider range and the time observer, which both use it.
    mTimeScale = KLSliderTimeScale(mPlayer->currentItem()->duration().seconds());
    mSlider->setRange(0, mTimeScale.maximum());
    // The slider follows the player once a frame while it plays.
    mTimeObserver = mPlayer->addPeriodicTimeObserver(mPlayer->currentItem()->frameDuration(), [this](const platform::MediaTime &time) {
        // While the user drags the handle, playback does not pull it away.
        if (!mSlider->isSliderDown())
            mSlider->setValue(mTimeScale.positionOf(time.seconds()));
    });
}

// The views may have gone with the page around them; the player goes all the same.
void KLMediaPreview::unloadPlayer()
{
    stopPlayer();
    mEndObserver = {};
    // The time observer is removed while the player it was registered with still exists. Setting
    // the handle to 0 afterwards marks that none is registered.
    if (mPlayer && mTimeObserver)
        mPlayer->removeTimeObserver(mTimeObserver);
    mTimeObserver = 0;
    // The button, slider and player view are children of this widget, so testing it covers all of
    // them.
    if (mVideoPreview) {
        mPlayButton->hide();
        mSlider->hide();
        // The player view was given a plain pointer to the player, so it is detached before the
        // player is destroyed.
        mMoviePlayerView->setMovieToPlayer(nullptr);
    }
    mPlayer.reset();
}

bool KLMediaPreview::isPlaying() const
{
    return mPlayer && mPlayer->rate() != 0.0;
}

void KLMediaPreview::startPlayer()
{
    if (!mPlayer || !mVideoPreview)
        return;
    mPlayButton->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("mediaPause")));
    mPlayer->play();
}

void KLMediaPreview::stopPlayer()
{
    if (!mPlayer)
        return;
    if (mVideoPreview)
        mPlayButton->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("mediaPlay")));
    // Pausing keeps the position, so the next start continues from there.
    mPlayer->pause();
}

void KLMediaPreview::playButtonTapped()
{
    if (isPlaying())
        stopPlayer();
    else
        startPlayer();
}

void KLMediaPreview::sliderMoved(int value)
{
    if (mPlayer)
        mPlayer->seekToTime(platform::MediaTime::fromSeconds(mTimeScale.secondsAt(value), 60), platform::MediaTime(0), platform::MediaTime(0));
}

void KLMediaPreview::moviePlayerDidEnd()
{
    stopPlayer();
    // Set at once and again when the seek finishes, because a late periodic time could move the
    // slider in between. The rewind makes the next start begin at the beginning.
    mSlider->setValue(0);
    if (mPlayer)
        mPlayer->seekToTime(platform::MediaTime(0), platform::MediaTime(0), platform::MediaTime(0),
                            [alive = std::weak_ptr<bool>(mAlive), this](bool) {
                                if (alive.lock())
                                    mSlider->setValue(0);
                            });
}
