// The timeline of a 60-minute project (40 clips, 300 annotations, 8 audio
// clips with waveforms, 60 cuts, 20 transitions) 1600 points wide on the
// offscreen platform: the repaint after one horizontal scroll step, and the
// relayout and repaint after one step of the zoom slider, each beside the
// floor of filling the same cells' rectangles in one QPainter pass into an
// image of the view's size; one step of dragging a clip cell (the ghost,
// the indicator, the rest test and the repaint), and the commit at its end
// (the snap, the push of the 30-odd clips after it, the model's changes in
// one undo group and the reload). And the first complete thumbnail strip of a
// 1080p clip at the fit zoom beside taking the same frames one after
// another with MovieProbe::frameAt.

#include "BenchApplication.h"
#include "BenchMovieProject.h"
#include "BenchMovies.h"

#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineCellMover.h"
#include "app/timeline/KLTimelineScrollView.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/KLVideoThumbnailGenerator.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movierender/KLAudioTrackSampleCache.h"

#include "platform/av/MediaTime.h"
#include "platform/av/MovieProbe.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QWidget>

namespace {

constexpr int kClips = 40;
constexpr double kClipSeconds = 90;
constexpr int kViewWidth = 1600;

void waitFor(const std::function<bool()> &done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

std::shared_ptr<KLMovieAnnotation> annotationAt(double start, qint64 track)
{
    auto annotation = std::make_shared<KLMovieAnnotation>();
    annotation->setAnnotation(KLShapeObject::withRect(QRectF(100, 100, 200, 100)));
    annotation->setStart(start);
    annotation->setDuration(5);
    annotation->setTrackIndex(track);
    return annotation;
}

std::shared_ptr<bench::BenchMovieProject> hourLongProject()
{
    auto project = bench::BenchMovieProject::make();
    KLMovieTimeManager &manager = *project->timeManager();
    const auto asset = std::make_shared<KLAsset>(bench::desktopMovie1080p(), KLAsset::kVideoAsset);
    QList<std::shared_ptr<KLMovieClip>> clips;
    for (int i = 0; i < kClips; ++i) {
        auto clip = KLMovieClip::movieClipWithAsset(asset);
        clip->setStart(i * kClipSeconds);
        clip->setDuration(kClipSeconds);
        manager.addTimelineObject(clip);
        clips.append(clip);
    }
    for (int i = 0; i < 300; ++i)
        manager.addTimelineObject(std::static_pointer_cast<KLTimelineObject>(annotationAt(i * 12.0, 1 + i % 3)));
    for (int i = 0; i < 8; ++i) {
        auto audio = std::make_shared<KLAudioTrack>();
        audio->setStart(i * 5 * kClipSeconds);
        audio->setDuration(kClipSeconds);
        audio->setTrackIndex(0);
        audio->setChildIndex(0);
        manager.addTimelineObject(audio);
        QList<double> levels;
        for (int level = 0; level < int(kClipSeconds * 100); ++level)
            levels.append(double(level % 20));
        KLAudioTrackSampleCache::sharedAudioSampleCache().addSamples(levels, levels.size(), audio->timelineObjectId());
    }
    for (int i = 0; i < 60; ++i) {
        auto cut = std::make_shared<KLAddonTimelineObject>(10.0 + (i % 3) * 20, 12.0 + (i % 3) * 20, kKLCutObjectType);
        cut->setParentTimelineObjectId(clips[i / 3 % kClips]->timelineObjectId());
        manager.addTimelineObject(cut);
    }
    for (int i = 0; i < 20; ++i)
        bench::addDissolve(manager, *clips[2 * i], *clips[2 * i + 1], QStringLiteral("dissolve") + clips[2 * i]->timelineObjectId());
    bench::runMainThreadWork();
    return project;
}

// The floor: every cell meeting the view filled in one pass.
void fillCells(const KLTimelineViewController &timeline, QImage &image)
{
    const KLTimelineTracksView &tracks = *timeline.tracksView();
    const QRectF visible(timeline.scrollView()->horizontalScrollBar()->value(), -tracks.y(), image.width(), image.height());
    QPainter painter(&image);
    for (const auto &cell : tracks.cells())
        if (cell->frame().intersects(visible))
            painter.fillRect(cell->frame().translated(-visible.topLeft()), Qt::darkGreen);
}

struct OpenTimeline
{
    std::shared_ptr<bench::BenchMovieProject> project = hourLongProject();
    KLTimelineViewController timeline { project };

    OpenTimeline()
    {
        timeline.view()->resize(kViewWidth, 192);
        timeline.view()->show();
        timeline.view()->layout()->activate();
        timeline.reloadTimeline();
        timeline.setZoomValue(timeline.zoomToFit() * 20);
        warmThumbnails();
    }
    void warmThumbnails()
    {
        timeline.tracksView()->repaint();
        waitFor([this] {
            for (const auto &cell : timeline.tracksView()->cells())
                if (auto *clip = dynamic_cast<KLMovieClipCell *>(cell.get()); clip && clip->thumbnailGenerator()->isBusy())
                    return false;
            return true;
        });
    }
    // The visible part painted as a frame of the window paints it.
    void repaint()
    {
        QWidget *viewport = timeline.scrollView()->viewport();
        QImage frame(viewport->size() * viewport->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(viewport->devicePixelRatio());
        viewport->render(&frame);
    }
};

void BM_TimelineScrollStepRepaint(benchmark::State &state)
{
    bench::ensureGuiApplication();
    OpenTimeline open;
    QScrollBar *bar = open.timeline.scrollView()->horizontalScrollBar();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back and forth over a warmed stretch: the thumbnails there are cached.
        bar->setValue(bar->minimum() + (step++ % 20) * 40);
        state.ResumeTiming();
        open.repaint();
    }
}
BENCHMARK(BM_TimelineScrollStepRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TimelineZoomStepRelayoutAndRepaint(benchmark::State &state)
{
    bench::ensureGuiApplication();
    OpenTimeline open;
    const double fit = open.timeline.zoomToFit();
    int step = 0;
    for (auto _ : state) {
        open.timeline.setZoomValue(fit * (20 + (step++ % 2)));
        open.repaint();
    }
}
BENCHMARK(BM_TimelineZoomStepRelayoutAndRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TimelineCellsFillFloor(benchmark::State &state)
{
    bench::ensureGuiApplication();
    OpenTimeline open;
    QImage image(open.timeline.scrollView()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        fillCells(open.timeline, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TimelineCellsFillFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The clip cell of the fifth clip.
KLMovieTimelineCell *fifthClipCell(const KLTimelineViewController &timeline)
{
    int seen = 0;
    for (const auto &cell : timeline.tracksView()->cells())
        if (dynamic_cast<KLMovieClipCell *>(cell.get()) && ++seen == 5)
            return cell.get();
    return nullptr;
}

void BM_TimelineClipDragStep(benchmark::State &state)
{
    bench::ensureGuiApplication();
    OpenTimeline open;
    KLTimelineCellMover &mover = *open.timeline.cellMover();
    KLMovieTimelineCell *cell = fifthClipCell(open.timeline);
    const QPointF from = cell->frame().center();
    open.timeline.scrollView()->horizontalScrollBar()->setValue(int(cell->frame().x()) - 200);
    mover.willStartDrag({ cell }, from);
    int step = 0;
    for (auto _ : state) {
        // Far enough each step that the pointer never counts as resting.
        mover.dragTo(from + QPointF(5.0 * (step++ % 40), 0));
        open.repaint();
    }
    mover.terminateDrag();
}
BENCHMARK(BM_TimelineClipDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TimelineClipDragCommit(benchmark::State &state)
{
    bench::ensureGuiApplication();
    OpenTimeline open;
    KLTimelineCellMover &mover = *open.timeline.cellMover();
    for (auto _ : state) {
        state.PauseTiming();
        KLMovieTimelineCell *cell = fifthClipCell(open.timeline);
        const QPointF from = cell->frame().center();
        const QPointF to = from + QPointF(open.timeline.timeline().convertTime(10) - open.timeline.timeline().convertTime(0), 0);
        mover.willStartDrag({ cell }, from);
        mover.dragTo(to);
        state.ResumeTiming();
        mover.endDrag(to);
    }
}
BENCHMARK(BM_TimelineClipDragCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The media times of a strip at the fit zoom of a 1600-point timeline.
QList<double> fitZoomStripTimes(double seconds, double thumbnailWidth)
{
    const double width = (kViewWidth - 24) * 0.8;
    QList<double> times;
    for (double x = 0; x < width; x += thumbnailWidth)
        times.append(x * seconds / width);
    return times;
}

void BM_ClipThumbnailStripFirstComplete1080p(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QString movie = bench::desktopMovie1080p();
    const QSize size(57, 32);
    for (auto _ : state) {
        KLVideoThumbnailGenerator generator(movie, size);
        generator.requestTimes(fitZoomStripTimes(60, size.width()));
        waitFor([&] { return !generator.isBusy(); });
    }
}
BENCHMARK(BM_ClipThumbnailStripFirstComplete1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClipThumbnailStripFrameAtOneAfterAnother1080p(benchmark::State &state)
{
    const QString movie = bench::desktopMovie1080p();
    const QSize size(57, 32);
    for (auto _ : state) {
        auto opened = platform::MovieProbe::open(movie);
        if (!opened) {
            state.SkipWithError("the movie did not open");
            return;
        }
        platform::MovieProbe probe = std::move(opened).value();
        for (double time : fitZoomStripTimes(60, size.width()))
            benchmark::DoNotOptimize(probe.frameAt(platform::MediaTime::fromSeconds(time), size));
    }
}
BENCHMARK(BM_ClipThumbnailStripFrameAtOneAfterAnother1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
