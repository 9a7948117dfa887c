// The render of an edited recording: 60 s of 1080p30 H.264 with AAC sound,
// split into two clips joined by a 1 s cross-dissolve, a zoom of 1.5 held
// for 5 s, nine outlines and a blur over the whole movie, written as H.264
// (libx264 at our preset, 8 Mbit/s, a key frame each second) with AAC at
// 128 kbit/s; beside FFmpeg's command-line tool doing the same work on the
// same file with the same encoder settings: the outlines as one PNG laid on
// with `overlay`, the blur as `boxblur` on a crop of its region, `xfade` and
// `acrossfade` for the join, `zoompan` for the zoom. And both without the
// annotations, the join and the zoom: a plain transcode.

#include "BenchApplication.h"
#include "BenchCpuTime.h"
#include "BenchMovieProject.h"
#include "BenchMovies.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movierender/KLMovieExportItem.h"

#include "platform/av/RenderSession.h"
#include "platform/graphics/Color.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Renders a project through platform::RenderSession and, in benchmarks of their own, has the
// ffmpeg tool do the matching job, each in an edited and a plain form. The constants below drive
// both sides: editedProject() turns them into clips, a zoom and annotations, while
// outlinesPicture() and editedFilterGraph() turn them into a PNG and a filter graph. A change made
// on one side only would spoil the comparison. renderProject() and runTool() hold the timed loops
// and leave the same two counters.
constexpr double kLength = 60;
constexpr double kJoin = 30; // the first clip's end, where the dissolve ends
// The clips overlap for this long, so the second one starts at 30 - 1 = 29 s.
constexpr double kDissolve = 1;
constexpr double kZoomStart = 10;
constexpr double kZoomLength = 5;
constexpr double kZoom = 1.5;
constexpr int kOutlines = 9;
constexpr qint64 kVideoBitRate = 8'000'000;
constexpr qint64 kAudioBitRate = 128'000;
const QSize kSize(1920, 1080);
// Rectangles of the project's canvas, whose y grows upwards.
const QRectF kBlurred(1200, 100, 480, 240);

QRectF outlineAt(int index)
{
    // Columns are 190 apart and 160 wide, which leaves gaps of 30; y cycles through 700, 760 and
    // 820. Index 8 spans x 1640 to 1800 and y 820 to 920, inside the canvas.
    return { 120.0 + index * 190, 700.0 + index % 3 * 60, 160, 100 };
}

// The same rectangle in a picture, whose y grows downwards.
QRect inPicture(const QRectF &canvasRect)
{
    // bottom() of a QRectF is y + height, which is the upper edge when y grows upwards. The
    // blurred region has bottom 340, so its y in a picture is 1080 - 340 = 740; width and height
    // stay as they are.
    return QRectF(canvasRect.x(), kSize.height() - canvasRect.bottom(), canvasRect.width(), canvasRect.height()).toRect();
}

platform::MovieSettings encoderSettings()
{
    platform::MovieSettings settings;
    settings.video.size = kSize;
    settings.video.bitRate = kVideoBitRate;
    // One second and 30 frames are the same distance at 30 frames per second, and match the tool's
    // -g 30.
    settings.video.keyFrameInterval = 1.0;
    settings.video.maxKeyFrameFrames = 30;
    // The audio settings must hold a value before the bit rate can be set through them.
    settings.audio = platform::AudioTrackSettings {};
    settings.audio->bitRate = kAudioBitRate;
    return settings;
}

// Places the whole recording at `start` and adds a cut that takes out cutFrom to cutTo, in the
// recording's own seconds. The first clip cuts 30 to 60 and keeps 0 to 30; the second cuts 0 to 29
// and keeps 31 s. With one second shared, 30 + 31 - 1 = 60.
std::shared_ptr<KLMovieClip> clipOf(KLMovieTimeManager &manager, const std::shared_ptr<KLAsset> &asset, double start,
                                    double cutFrom, double cutTo)
{
    const auto clip = KLMovieClip::movieClipWithAsset(asset);
    clip->setStart(start);
    manager.addTimelineObject(clip);
    auto cut = std::make_shared<KLAddonTimelineObject>(cutFrom, cutTo, kKLCutObjectType);
    // The cut finds its clip through this id, so one left without it would belong to no clip.
    cut->setParentTimelineObjectId(clip->timelineObjectId());
    manager.addTimelineObject(cut);
    return clip;
}

void annotate(KLMovieTimeManager &manager, const std::shared_ptr<KLDrawableObject> &drawable)
{
    auto annotation = std::make_shared<KLMovieAnnotation>();
    annotation->setAnnotation(drawable);
    annotation->setStart(0);
    annotation->setDuration(kLength);
    manager.addTimelineObject(annotation);
}

// Callers create drawables from the unit rectangle; this gives them their real place, as a centre
// and a size.
void placeAt(KLDrawableObject &drawable, const QRectF &rect)
{
    drawable.moveToLocation(rect.center());
    drawable.setSize(rect.size());
}

// The project: the recording up to 30 s, then from 29 s on, dissolving into
// each other over the 29th second, so that it lasts 60 s like the recording.
std::shared_ptr<bench::BenchMovieProject> editedProject(const QString &recording, bool edited)
{
    std::shared_ptr<bench::BenchMovieProject> movie = bench::BenchMovieProject::make();
    KLMovieTimeManager &manager = *movie->timeManager();
    const auto asset = std::make_shared<KLAsset>(recording, KLAsset::kVideoAsset);
    // The plain form is the recording as a single clip, with no cut and nothing drawn on it.
    if (!edited) {
        manager.addTimelineObject(KLMovieClip::movieClipWithAsset(asset));
        bench::runMainThreadWork();
        return movie;
    }
    const auto first = clipOf(manager, asset, 0, kJoin, kLength);
    const auto second = clipOf(manager, asset, kJoin - kDissolve, 0, kJoin - kDissolve);
    bench::addDissolve(manager, *first, *second, QStringLiteral("join"));
    auto zoom = std::make_shared<KLMovieZoomAnimation>();
    // The zoom belongs to the first clip, which starts at 0, so 10 to 15 s means the same in the
    // clip and in the movie, and ends well before the dissolve.
    zoom->setParentTimelineObjectId(first->timelineObjectId());
    zoom->setStart(kZoomStart);
    zoom->setDuration(kZoomLength);
    zoom->setZoomValue(kZoom);
    first->addTimelineAnimationObject(zoom);
    for (int index = 0; index < kOutlines; ++index) {
        const std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        placeAt(*shape, outlineAt(index));
        shape->setToolId(QStringLiteral("820"));
        shape->setProperties({ { kStrokeKey, 1 },
                               { kStrokeWidthKey, 3 },
                               { kStrokeColorKey, QVariant::fromValue(platform::Color { 1, 0, 0, 1 }) } });
        annotate(manager, shape);
    }
    const std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    placeAt(*blur, kBlurred);
    // The same number as in the tool's boxblur=10.
    blur->setBlurIntensity(10);
    annotate(manager, blur);
    // Main-thread work gets its turn before renderProject() reads the project's contents.
    bench::runMainThreadWork();
    return movie;
}

// The project is built once, ahead of both the loop and the first CPU reading, so neither figure
// includes it. Reading its contents for the session happens inside the loop and is timed.
void renderProject(benchmark::State &state, bool edited)
{
    const QString recording = bench::desktopMovie1080pWithSound();
    const std::shared_ptr<bench::BenchMovieProject> movie = editedProject(recording, edited);
    const double cpuStart = benchcpu::processSeconds();
    for (auto _ : state) {
        QTemporaryDir folder;
        platform::RenderSession session(KLMovieExportItem::contentsOf(*movie->timeManager()), folder.filePath(QStringLiteral("Project.mp4")),
                                        encoderSettings());
        // run() hands back an error that tests true on failure. Returning here leaves the counters
        // unset, so no rate is shown for a broken render.
        if (const platform::Error error = session.run()) {
            state.SkipWithError(qPrintable(error.localizedDescription()));
            return;
        }
    }
    // One iteration writes 60 × 30 = 1800 frames, and kIsRate divides the total by the elapsed
    // time: a render of 20 s shows as 90 fps.
    state.counters["fps"] = benchmark::Counter(kLength * 30 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_s"] = (benchcpu::processSeconds() - cpuStart) / double(state.iterations());
}

void BM_RenderEditedRecording1080p(benchmark::State &state)
{
    renderProject(state, true);
}
BENCHMARK(BM_RenderEditedRecording1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RenderPlainRecording1080p(benchmark::State &state)
{
    renderProject(state, false);
}
BENCHMARK(BM_RenderPlainRecording1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The outlines as the tool lays them on: one transparent picture of the
// movie's size.
QString outlinesPicture(const QTemporaryDir &folder)
{
    // QImage starts with undefined pixels, so it has to be cleared before the outlines are drawn,
    // or the rest of the picture would cover the movie.
    QImage picture(kSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Red and 3 wide, like the stroke of the project's shapes.
    painter.setPen(QPen(Qt::red, 3));
    for (int index = 0; index < kOutlines; ++index)
        painter.drawRect(inPicture(outlineAt(index)));
    painter.end();
    const QString path = folder.filePath(QStringLiteral("outlines.png"));
    picture.save(path);
    return path;
}

// The graph cuts the two parts, joins them, blurs the region and lays the outlines on top; [0] is
// the recording and [1] the PNG, in the order runTool() passes them. Its outputs [video] and
// [sound] are the names runTool() maps.
QString editedFilterGraph()
{
    const QRect blurred = inPicture(kBlurred);
    // arg() fills the lowest marker left, so the calls must follow the numbering: 30, 29, 10, 15,
    // 1.5, 60, 1, then 480, 240, 1200 and 740. setpts moves the second part's start from 29 s back
    // to 0, where xfade expects it, and fps=30 gives both inputs the same rate. At zoom 1.5, x is
    // 960 - 640 = 320, which keeps the picture centred. [joined] is split because a labelled
    // output can be used only once. The result lasts 30 + 31 - 1 = 60 s.
    return QStringLiteral("[0:v]trim=0:%1,setpts=PTS-STARTPTS,"
                          "zoompan=z='if(between(in_time,%3,%4),%5,1)':x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2'"
                          ":d=1:s=1920x1080:fps=30[first];"
                          "[0:v]trim=%2:%6,setpts=PTS-STARTPTS,fps=30[second];"
                          "[first][second]xfade=transition=fade:duration=%7:offset=%2[joined];"
                          "[joined]split[whole][part];[part]crop=%8:%9:%10:%11,boxblur=10[blurred];"
                          "[whole][blurred]overlay=%10:%11[unmarked];[unmarked][1:v]overlay=0:0,format=yuv420p[video];"
                          "[0:a]atrim=0:%1[firstsound];[0:a]atrim=%2:%6,asetpts=PTS-STARTPTS[secondsound];"
                          "[firstsound][secondsound]acrossfade=d=%7[sound]")
        .arg(kJoin)
        .arg(kJoin - kDissolve)
        .arg(kZoomStart)
        .arg(kZoomStart + kZoomLength)
        .arg(kZoom)
        .arg(kLength)
        .arg(kDissolve)
        .arg(blurred.width())
        .arg(blurred.height())
        .arg(blurred.x())
        .arg(blurred.y());
}

// The bit rates come from the constants that encoderSettings() uses, and -g 30 is its key frame
// limit. These are output options, so they must follow the inputs and precede the output path.
QStringList encoderArguments()
{
    return { QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QString::fromLatin1(platform::kDefaultX264Preset),
             QStringLiteral("-b:v"), QString::number(kVideoBitRate), QStringLiteral("-g"), QStringLiteral("30"),
             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"),
             QStringLiteral("-b:a"), QString::number(kAudioBitRate), QStringLiteral("-ac"), QStringLiteral("2"),
             QStringLiteral("-ar"), QStringLiteral("48000") };
}

void runTool(benchmark::State &state, bool edited)
{
    const QString recording = bench::desktopMovie1080pWithSound();
    // Only the difference is used, so children that ran earlier in this process drop out.
    const double cpuStart = benchcpu::childrenSeconds();
    for (auto _ : state) {
        // Drawing the PNG and putting the arguments together are kept out of the measured time;
        // the clock runs again before the tool starts.
        state.PauseTiming();
        QTemporaryDir folder;
        QStringList arguments { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), recording };
        // -loop 1 must stand before the -i of the PNG it applies to. It repeats the one picture
        // without end, so -t 60 is what bounds the output.
        if (edited)
            arguments << QStringLiteral("-loop") << QStringLiteral("1") << QStringLiteral("-i") << outlinesPicture(folder)
                      << QStringLiteral("-filter_complex") << editedFilterGraph() << QStringLiteral("-map")
                      << QStringLiteral("[video]") << QStringLiteral("-map") << QStringLiteral("[sound]")
                      << QStringLiteral("-t") << QString::number(kLength);
        arguments << encoderArguments() << folder.filePath(QStringLiteral("Project.mp4"));
        state.ResumeTiming();
        QProcess tool;
        tool.start(QStringLiteral("ffmpeg"), arguments);
        // -1 waits without a time limit, where the default would give up after 30 s. A false
        // result covers a tool that did not start; a crash or a non-zero exit code still counts as
        // finished, so both are checked separately.
        if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            state.SkipWithError(tool.readAllStandardError().constData());
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(kLength * 30 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_s"] = (benchcpu::childrenSeconds() - cpuStart) / double(state.iterations());
}

void BM_RenderEditedRecording1080p_FfmpegTool(benchmark::State &state)
{
    runTool(state, true);
}
BENCHMARK(BM_RenderEditedRecording1080p_FfmpegTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RenderPlainRecording1080p_FfmpegTool(benchmark::State &state)
{
    // Without the edit, neither the PNG nor the filter graph is passed, and the tool only decodes
    // and encodes again.
    runTool(state, false);
}
BENCHMARK(BM_RenderPlainRecording1080p_FfmpegTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
