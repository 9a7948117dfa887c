#pragma once

#include "app/videoeditor/KLMovieTimeSlider.h"
#include "app/videoeditor/KLSliderTimeScale.h"

#include "platform/ui/View.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace platform {
class Clock;
}
class KLAVPlayerView;
class KLPlayerViewStack;

// The panel that floats over the movie in full screen: play/pause
// ("Playfs", "Pausefs"), the time slider, the elapsed and the remaining
// time, and the button that leaves full screen.
class KLFullScreenPanel : public QWidget
{
public:
    explicit KLFullScreenPanel(QWidget *parent = nullptr);

    QToolButton *playPauseButton() const { return mPlayPause; }
    QToolButton *exitButton() const { return mExit; }
    KLMovieTimeSlider *slider() const { return mSlider; }
    // How the slider's positions stand for times of the movie.
    const KLSliderTimeScale &timeScale() const { return mTimeScale; }
    QLabel *timeLabel() const { return mTime; }
    QLabel *remainingLabel() const { return mRemaining; }
    void showTimes(double current, double duration, bool playing);

private:
    QPointer<QToolButton> mPlayPause;
    QPointer<QToolButton> mExit;
    QPointer<KLMovieTimeSlider> mSlider;
    KLSliderTimeScale mTimeScale;
    QPointer<QLabel> mTime;
    QPointer<QLabel> mRemaining;
};

// The player's full screen: a frameless window over the whole screen that
// holds the editor, into which the movie view and the stack over it move,
// letterboxed to the movie, with the floating panel at the bottom. The panel
// hides 3 s after the last pointer activity (unless the pointer rests on it)
// and comes back when the pointer moves. Entering and leaving pause a
// playing movie for the move and play it again after; leaving puts
// everything back in the editor.
class KLPlayerFullScreen
{
public:
    struct Hooks
    {
        std::function<bool()> isPlaying;
        std::function<void()> play;
        std::function<void()> pause;
        std::function<void(const platform::Event &)> keyDown;
        // Where the movie view and the stack go back to.
        std::function<void(KLAVPlayerView *)> putBack;
    };

    KLPlayerFullScreen(KLAVPlayerView &movieView, KLPlayerViewStack &stack, platform::Clock &clock, Hooks hooks);
    ~KLPlayerFullScreen();

    bool isActive() const { return mWindow != nullptr; }
    // On the screen that holds the widget.
    void enter(QWidget *onScreenOf);
    void exit();
    QWidget *window() const;
    KLFullScreenPanel *panel() const { return mPanel; }
    // The pointer moved: the panel shows and hides again 3 s later.
    void pointerMoved();
    void showTimes(double current, double duration, bool playing);

private:
    class ContentView;
    void layOut();
    void firePanelTimer();

    KLAVPlayerView &mMovieView;
    KLPlayerViewStack &mStack;
    platform::Clock &mClock;
    Hooks mHooks;
    std::unique_ptr<ContentView> mWindow;
    QPointer<KLFullScreenPanel> mPanel;
    std::unique_ptr<QObject> mTimerContext;
    quint64 mPanelTimer = 0;
};
