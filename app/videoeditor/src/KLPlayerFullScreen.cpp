/*
 * Moves the movie view and the stack's player and overlay views into a frameless window that
 * covers a screen, and back again. enter() and exit() mirror each other: pause if playing, detach
 * the views, give them a new parent, lay out, play again. The window passes its keys to the hooks,
 * and its pointer moves and resizes to the owner, which shows the control panel and places it.
 * Hiding the panel rests on a counter shared by the timers, of which just the newest may act.
 */
#include "app/videoeditor/KLPlayerFullScreen.h"

#include "app/videoeditor/KLAVPlayerView.h"
#include "app/videoeditor/KLPlayerViewStack.h"

#include "shared/capturedocuments/KLCountlyMovieEditAction.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/utilities/NSStringServices.h"

#include "platform/foundation/Clock.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace {

constexpr std::chrono::milliseconds kPanelHideDelay(3000);
constexpr int kPanelBottom = 8;

QLabel *whiteLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

KLFullScreenPanel::KLFullScreenPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fullScreenPanel"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 170));
    setPalette(palette);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    mPlayPause = new QToolButton(this);
    mPlayPause->setObjectName(QStringLiteral("panelPlayPause"));
    mPlayPause->setAutoRaise(true);
    mPlayPause->setIconSize(QSize(28, 28));
    mTime = whiteLabel(QStringLiteral("panelTime"), this);
    mSlider = new KLMovieTimeSlider(this);
    mRemaining = whiteLabel(QStringLiteral("panelRemaining"), this);
    mExit = new QToolButton(this);
    mExit->setObjectName(QStringLiteral("exitFullScreen"));
    mExit->setAutoRaise(true);
    mExit->setIconSize(QSize(24, 24));
    mExit->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("ExitFullScreen")));
    // The list type is spelled out because the pointers differ in type; the slider alone gets
    // stretch 1 and so takes the width the others leave.
    for (QWidget *control : std::initializer_list<QWidget *> { mPlayPause, mTime, mSlider, mRemaining, mExit })
        layout->addWidget(control, control == mSlider ? 1 : 0);
    setFixedSize(520, 48);
    showTimes(0, 0, false);
}

// The panel shows the elapsed and the remaining time.
void KLFullScreenPanel::showTimes(double current, double duration, bool playing)
{
    mPlayPause->setIcon(KLInterfaceImages::iconNamed(playing ? QStringLiteral("Pausefs") : QStringLiteral("Playfs")));
    mTime->setText(NSStringServices::timeFormatFromInterval(current));
    // A current time past the end gives zero, not a negative time: 12 s into a 10 s movie leaves
    // 0.
    mRemaining->setText(NSStringServices::timeFormatFromInterval(std::max(0.0, duration - current)));
    mTimeScale = KLSliderTimeScale(duration);
    mSlider->setMaximum(mTimeScale.maximum());
    // While the user drags the slider its position is theirs; a playback update would pull it from
    // under the pointer.
    if (!mSlider->isSliderDown())
        mSlider->setValue(mTimeScale.positionOf(current));
}

// The full-screen window's content: it takes the keys and the pointer's moves.
class KLPlayerFullScreen::ContentView : public platform::View
{
public:
    explicit ContentView(KLPlayerFullScreen &owner) : mOwner(owner)
    {
        setObjectName(QStringLiteral("fullScreenWindow"));
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        setPalette(palette);
    }
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const platform::Event &event) override { mOwner.mHooks.keyDown(event); }
    void mouseMoved(const platform::Event &) override { mOwner.pointerMoved(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        platform::View::resizeEvent(event);
        mOwner.layOut();
    }

private:
    KLPlayerFullScreen &mOwner;
};

KLPlayerFullScreen::KLPlayerFullScreen(KLAVPlayerView &movieView, KLPlayerViewStack &stack, platform::Clock &clock, Hooks hooks)
    : mMovieView(movieView), mStack(stack), mClock(clock), mHooks(std::move(hooks))
{
}

KLPlayerFullScreen::~KLPlayerFullScreen()
{
    // Without this the window would take the borrowed movie view with it, as a parent widget
    // deletes its children.
    if (isActive())
        exit();
}

QWidget *KLPlayerFullScreen::window() const
{
    return mWindow.get();
}

void KLPlayerFullScreen::enter(QWidget *onScreenOf)
{
    if (isActive())
        return;
    const bool wasPlaying = mHooks.isPlaying();
    if (wasPlaying)
        mHooks.pause();
    mStack.detachViews();
    mWindow = std::make_unique<ContentView>(*this);
    QScreen *screen = onScreenOf && onScreenOf->screen() ? onScreenOf->screen() : QGuiApplication::primaryScreen();
    mWindow->setGeometry(screen->geometry());
    mMovieView.setParent(mWindow.get());
    // The movie view covers the whole window, so it must track the mouse too: Qt reports moves
    // without a pressed button to tracking widgets only.
    mMovieView.setMouseTracking(true);
    mMovieView.show();
    mPanel = new KLFullScreenPanel(mWindow.get());
    QObject::connect(mPanel->exitButton(), &QToolButton::clicked, mPanel, [this] { exit(); });
    // windowHandle() is null until the native window exists, so that is created before the screen
    // is set.
    mWindow->createWinId();
    mWindow->windowHandle()->setScreen(screen);
    mWindow->showFullScreen();
    mWindow->setFocus();
    mStack.addOverlayToContainerView(mWindow.get(), true);
    mTimerContext = std::make_unique<QObject>();
    layOut();
    mPanel->show();
    // The stack has raised each view it placed, so the panel is brought back on top last.
    mPanel->raise();
    firePanelTimer();
    if (wasPlaying)
        mHooks.play();
    KLCountlyMovieEditAction::postMovieFullScreenCount();
}

void KLPlayerFullScreen::exit()
{
    if (!isActive())
        return;
    const bool wasPlaying = mHooks.isPlaying();
    if (wasPlaying)
        mHooks.pause();
    mTimerContext.reset();
    // Everything borrowed leaves the window before it is deleted, or Qt would delete these views
    // as its children.
    mStack.detachViews();
    mMovieView.setParent(nullptr);
    mHooks.putBack(&mMovieView);
    // Escape and the panel's button leave from within the window's own events:
    // the window goes once they have returned.
    mWindow->hide();
    mWindow.release()->deleteLater();
    // The panel is a child of the window and goes with it; clearing the pointer makes
    // pointerMoved(), layOut() and showTimes() skip it.
    mPanel = nullptr;
    mStack.addOverlayToContainerView(mStack.containerView(), false);
    if (wasPlaying)
        mHooks.play();
}

void KLPlayerFullScreen::layOut()
{
    if (!mWindow)
        return;
    mMovieView.setGeometry(mWindow->rect());
    mMovieView.lower();
    mStack.layoutOverlayInView(mWindow.get(), true);
    // In a window of 1920 by 1080, the 520 by 48 panel goes to x = (1920 - 520) / 2 = 700 and y =
    // 1080 - 48 - 8 = 1024.
    if (mPanel)
        mPanel->move((mWindow->width() - mPanel->width()) / 2, mWindow->height() - mPanel->height() - kPanelBottom);
}

void KLPlayerFullScreen::pointerMoved()
{
    if (!mPanel)
        return;
    mPanel->show();
    firePanelTimer();
}

// The panel hides once, 3 s from now, unless the pointer rests on it then.
void KLPlayerFullScreen::firePanelTimer()
{
    // Each start takes a new number, so older timers find a mismatch and do nothing: moves at 0 s
    // and 2 s let the panel hide at 5 s, not at 3 s.
    const quint64 timer = ++mPanelTimer;
    mClock.after(kPanelHideDelay, mTimerContext.get(), [this, timer] {
        if (timer == mPanelTimer && mPanel && !mPanel->underMouse())
            mPanel->hide();
    });
}

void KLPlayerFullScreen::showTimes(double current, double duration, bool playing)
{
    if (mPanel)
        mPanel->showTimes(current, duration, playing);
}
