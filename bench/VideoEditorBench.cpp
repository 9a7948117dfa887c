// The video editor's live preview on the offscreen platform: a 1080p30
// screen recording with a 640 × 480 camera clip over its lower right, in a
// 1280 × 720 player view under the canvas mask, played for 20 seconds. It
// counts the main thread's CPU time per presented picture and the pictures
// shown more than one frame interval after their time, and in the same run
// its floors: the same two clips' pictures, already decoded, shown as often
// by the same views the way a player's new picture is (the view's picture
// set, its part to draw again marked, the window's paint and flush), with no
// player, decoding or tick, once turn after turn and once a turn a frame
// interval, as they come while playing; and the bare draw of those pictures
// at their places into a picture of the window's size.

#include "BenchApplication.h"
#include "BenchCache.h"
#include "BenchCpuTime.h"
#include "BenchMovieProject.h"
#include "BenchMovies.h"

#include "app/videoeditor/KLClipPlayerView.h"
#include "app/videoeditor/KLCustomTrackView.h"
#include "app/videoeditor/KLVideoMaskView.h"
#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieCompositions.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "platform/av/Player.h"
#include "platform/av/PlayerItem.h"
#include "platform/av/PlayerVideoOutput.h"
#include "platform/foundation/Clock.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/MovieClip.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr double kPlaySeconds = 20.0;
constexpr double kFrameSeconds = 1.0 / 30.0;
const QSize kPreviewViewSize(1280, 720);
const QRectF kCameraBounds(1240, 40, 640, 480);

double mainThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void waitForPreview(const std::function<bool()> &done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// A 30-second 640 × 480 camera picture at 30 frames per second: a face-like
// disc moving a little over a changing background.
QString cameraMovie()
{
    return bench::cachedFile(QStringLiteral("camera-640x480-30s.mp4"), [](const QString &path) {
        testsupport::MovieClip clip;
        clip.size = { 640, 480 };
        clip.framesPerSecond = 30;
        clip.frameCount = 900;
        clip.paint = [](QImage &picture, int index) {
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), QColor(60 + index % 60, 80, 110));
            painter.setBrush(QColor(220, 180, 150));
            painter.drawEllipse(QPointF(320 + 40 * std::sin(index / 20.0), 240), 140, 170);
        };
        return testsupport::writeMovieClip(path, clip);
    });
}

// Counts the pictures a clip view shows: each paint of a picture it had
// not painted before, and those painted later than a frame after their time.
class PresentedPictures : public QObject
{
public:
    PresentedPictures(KLClipPlayerView &view, const platform::Player &main) : mView(view), mMain(main)
    {
        view.installEventFilter(this);
        changes.reserve(1024);
    }
    int presented = 0;
    int late = 0;
    // Where each picture differed from the one before, in its pixels.
    std::vector<QRect> changes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QImage shown = mView.shownImage();
        if (event->type() != QEvent::Paint || !mView.player() || shown.isNull() || shown.cacheKey() == mLastKey)
            return false;
        // The view's output, asked for at the size it has.
        const platform::PlayerVideoOutput &output = *mView.player()->videoOutput(shown.size());
        mLastKey = shown.cacheKey();
        ++presented;
        if (mMain.rate() != 0.0 && (mMain.currentTime() - output.time()).seconds() > kFrameSeconds)
            ++late;
        changes.push_back(output.changedRect());
        return false;
    }

private:
    KLClipPlayerView &mView;
    const platform::Player &mMain;
    qint64 mLastKey = 0;
};

// Runs the event loop until the window has painted and flushed what was
// marked as needing display.
class WindowUpdate : public QObject
{
public:
    explicit WindowUpdate(QWidget &window) { window.installEventFilter(this); }
    void wait() { mLoop.exec(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The loop ends once the update has been handled.
        if (event->type() == QEvent::UpdateRequest)
            mLoop.quit();
        return false;
    }

private:
    QEventLoop mLoop;
};

class LivePreview
{
public:
    LivePreview()
    {
        KLMovieTimeManager &manager = *mMovie->timeManager();
        mScreen = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(bench::desktopMovie1080p(), KLAsset::kVideoAsset));
        manager.addTimelineObject(mScreen);
        mCamera = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(cameraMovie(), KLAsset::kVideoAsset));
        mCamera->setTrackIndex(1);
        manager.addTimelineObject(mCamera);
        bench::runMainThreadWork();
        mCamera->setOriginalBounds(kCameraBounds);
        manager.refresh().updateComposition(0.0);

        mMain = std::make_unique<platform::Player>(std::make_shared<platform::PlayerItem>(manager.compositions().mainPlayerComposition()),
                                                   platform::Clock::steady(), mOutput);
        mComposer.setTimeManager(mMovie->timeManager());
        mComposer.initializePlayerLayer(mMain.get(), QRectF(QPointF(), QSizeF(kPreviewViewSize)));
        mWindow.resize(kPreviewViewSize);
        for (KLCustomTrackView *track : mComposer.playerViews()) {
            track->setParent(&mWindow);
            track->setGeometry(mWindow.rect());
        }
        // The canvas is where the screen recording's view lies.
        mMask = new KLVideoMaskView(
            [this] {
                const KLClipPlayerView &screen = clipView(mScreen);
                QPainterPath path;
                path.addRect(mMask->rectFromQt(QRectF(screen.mapTo(&mWindow, QPointF()), QSizeF(screen.size()))));
                return path;
            },
            &mWindow);
        mMask->setGeometry(mWindow.rect());
        mWindow.show();
        waitForPreview([&] { return !clipView(mScreen).shownImage().isNull() && !clipView(mCamera).shownImage().isNull(); });
    }

    KLClipPlayerView &clipView(const std::shared_ptr<KLMovieClip> &clip) const
    {
        return *mComposer.clipView(clip->timelineObjectId());
    }

    // Plays the project for the time; answers the main thread's CPU seconds.
    double play()
    {
        const double before = mainThreadSeconds();
        setPlaying(true);
        // The main thread sleeps in its event loop between the players' work.
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(qint64(kPlaySeconds * 1000)), &loop, &QEventLoop::quit);
        loop.exec();
        setPlaying(false);
        const double spent = mainThreadSeconds() - before;
        QCoreApplication::processEvents();
        return spent;
    }

    // Two pictures of each clip that its player showed, and where they lie in the window.
    struct Shown
    {
        QImage pictures[2];
        QPointF origin;
    };

    // Plays on for a moment until each clip view has shown two new pictures.
    std::array<Shown, 2> twoPicturesOfEach()
    {
        std::array<Shown, 2> kept;
        const std::shared_ptr<KLMovieClip> clips[2] = { mScreen, mCamera };
        qint64 keys[2] = { clipView(mScreen).shownImage().cacheKey(), clipView(mCamera).shownImage().cacheKey() };
        int seen[2] = {};
        setPlaying(true);
        waitForPreview([&] {
            for (int clip = 0; clip < 2; ++clip) {
                KLClipPlayerView &view = clipView(clips[clip]);
                const QImage shown = view.shownImage();
                if (seen[clip] < 2 && shown.cacheKey() != keys[clip]) {
                    kept[size_t(clip)].pictures[seen[clip]++] = shown;
                    kept[size_t(clip)].origin = view.mapTo(&mWindow, view.rectToQt(view.playerRect()).topLeft());
                    keys[clip] = shown.cacheKey();
                }
            }
            return seen[0] == 2 && seen[1] == 2;
        });
        setPlaying(false);
        return kept;
    }

    // The floor: the pictures shown in turn as often as the times given by
    // the clip views, each time with the part the players' picture of that
    // turn had changed marked for drawing, and the window painted and
    // flushed; answers the main thread's CPU seconds of the turns. Paced,
    // the main thread sleeps in its event loop for a frame interval after
    // each turn, as it does between pictures while playing, so that a turn
    // finds the caches as a played picture does; the pauses are not counted.
    double showDecoded(const std::array<Shown, 2> &pictures, const std::array<std::vector<QRect>, 2> &changes, int times, bool paced)
    {
        const std::shared_ptr<KLMovieClip> clips[2] = { mScreen, mCamera };
        WindowUpdate update(mWindow);
        double spent = 0.0;
        for (int draw = 0; draw < times; ++draw) {
            const double before = mainThreadSeconds();
            bool marked = false;
            for (size_t clip = 0; clip < 2; ++clip) {
                const std::vector<QRect> &changed = changes[clip];
                const QRect part = changed.empty() ? QRect() : changed[size_t(draw) % changed.size()];
                clipView(clips[clip]).setStillImage(pictures[clip].pictures[draw % 2], part);
                marked = marked || !part.isEmpty();
            }
            // The main thread sleeps in its event loop until the window is painted.
            if (marked)
                update.wait();
            spent += mainThreadSeconds() - before;
            if (paced)
                pause();
        }
        for (const auto &clip : clips)
            clipView(clip).setStillImage({});
        return spent;
    }

    // The bare draw: the pictures drawn as often as the times given at their
    // places in the window into a picture of its size, in one QPainter pass
    // each; answers the main thread's CPU seconds.
    double drawDecoded(const std::array<Shown, 2> &pictures, int times)
    {
        QImage window(kPreviewViewSize, QImage::Format_RGB32);
        const double before = mainThreadSeconds();
        for (int draw = 0; draw < times; ++draw) {
            QPainter painter(&window);
            for (const Shown &clip : pictures)
                painter.drawImage(clip.origin, clip.pictures[draw % 2]);
        }
        const double spent = mainThreadSeconds() - before;
        benchmark::DoNotOptimize(window.constBits());
        return spent;
    }

    const platform::Player &mainPlayer() const { return *mMain; }
    const std::shared_ptr<KLMovieClip> &screenClip() const { return mScreen; }
    const std::shared_ptr<KLMovieClip> &cameraClip() const { return mCamera; }

private:
    static void pause()
    {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(qint64(kFrameSeconds * 1000)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void setPlaying(bool playing)
    {
        const double rate = playing ? 1.0 : 0.0;
        mMain->setRate(rate);
        for (const auto &clip : { mScreen, mCamera })
            clipView(clip).player()->setRate(rate);
    }

    std::shared_ptr<bench::BenchMovieProject> mMovie = bench::BenchMovieProject::make();
    std::shared_ptr<KLMovieClip> mScreen;
    std::shared_ptr<KLMovieClip> mCamera;
    platform::NullAudioOutput mOutput { QStringLiteral("the preview benchmark") };
    std::unique_ptr<platform::Player> mMain;
    KLVideoPlayerComposer mComposer { platform::Clock::steady(), mOutput };
    QWidget mWindow;
    KLVideoMaskView *mMask = nullptr;
};

void BM_LivePreviewScreenAndCamera720pMainThread(benchmark::State &state)
{
    bench::ensureGuiApplication();
    for (auto _ : state) {
        LivePreview preview;
        PresentedPictures screen(preview.clipView(preview.screenClip()), preview.mainPlayer());
        PresentedPictures camera(preview.clipView(preview.cameraClip()), preview.mainPlayer());
        const double played = preview.play();
        const int frames = std::max(1, screen.presented);
        const int late = screen.late;
        const std::array<std::vector<QRect>, 2> changes = { screen.changes, camera.changes };
        const auto pictures = preview.twoPicturesOfEach();
        const double floor = preview.showDecoded(pictures, changes, frames, false);
        const double pacedFloor = preview.showDecoded(pictures, changes, frames, true);
        const double bare = preview.drawDecoded(pictures, frames);
        state.counters["frames"] = frames;
        state.counters["late_frames"] = late;
        state.counters["main_ms_per_frame"] = 1000.0 * played / frames;
        state.counters["floor_ms_per_frame"] = 1000.0 * floor / frames;
        state.counters["ratio"] = played / std::max(floor, 1e-9);
        state.counters["paced_floor_ms_per_frame"] = 1000.0 * pacedFloor / frames;
        state.counters["paced_ratio"] = played / std::max(pacedFloor, 1e-9);
        state.counters["bare_draw_ms_per_frame"] = 1000.0 * bare / frames;
        state.counters["bare_ratio"] = played / std::max(bare, 1e-9);
    }
}
BENCHMARK(BM_LivePreviewScreenAndCamera720pMainThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
