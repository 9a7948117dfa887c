#pragma once

#include "app/videoeditor/KLSliderTimeScale.h"

#include "platform/av/MediaTime.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QPointer>
#include <QString>

#include <memory>

class KLAsset;
class KLImageGenerator;
class KLMoviePlayerView;
class QPushButton;
class QSlider;
class QWidget;

namespace platform {
class Player;
} // namespace platform

// The media tab's preview of one asset, in the container it is given: a
// picture shows its thumbnail ("Original/Thumbnail" of the document, made
// when missing); a movie or a sound plays in a small player of the
// program's own player engine, with its sound, a play button and a slider
// that follows the player's time once a frame and seeks when moved. Playing
// to the end stops at the start again. Main thread.
class KLMediaPreview
{
public:
    explicit KLMediaPreview(QWidget &container);
    ~KLMediaPreview();
    KLMediaPreview(const KLMediaPreview &) = delete;
    KLMediaPreview &operator=(const KLMediaPreview &) = delete;

    // Shows the asset, whose file exists, in the view of its kind.
    void loadPreviewForAsset(const std::shared_ptr<KLAsset> &asset, const QString &documentPath);
    // Nothing shown: the player goes, both views leave the container.
    void cleanupPreview();
    void unloadPlayer();
    void startPlayer();
    void stopPlayer();
    bool isPlaying() const;

    platform::Player *player() const { return mPlayer.get(); }
    KLMoviePlayerView *moviePlayerView() const { return mMoviePlayerView; }
    QSlider *slider() const { return mSlider; }
    QPushButton *playButton() const { return mPlayButton; }
    QLabel *imagePreview() const { return mImagePreview; }
    QWidget *videoPreview() const { return mVideoPreview; }

private:
    void buildViews();
    void showInContainer(QWidget *view);
    void loadImage(const std::shared_ptr<KLAsset> &asset, const QString &documentPath);
    void showImage(const QString &path);
    void loadPlayerWithAsset(const std::shared_ptr<KLAsset> &asset);
    void playerDidBecomeReady();
    void moviePlayerDidEnd();
    void sliderMoved(int value);
    void playButtonTapped();

    QWidget &mContainer;
    QPointer<QWidget> mVideoPreview;
    KLMoviePlayerView *mMoviePlayerView = nullptr;
    QSlider *mSlider = nullptr;
    KLSliderTimeScale mTimeScale;
    QPushButton *mPlayButton = nullptr;
    QPointer<QLabel> mImagePreview;
    std::unique_ptr<platform::Player> mPlayer;
    int mTimeObserver = 0;
    platform::ObserverToken mEndObserver;
    std::unique_ptr<KLImageGenerator> mImageGenerator;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
