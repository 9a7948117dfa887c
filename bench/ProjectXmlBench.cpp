// The project XML of a movie with 2,000 timeline objects (clips with cuts,
// zooms, annotations with their shapes, audio clips with volume levels),
// written and read through the movie model, beside the same element tree
// written and read by Qt's XML streams alone. The audio clips are of a small
// movie with two sound tracks, so that the read keeps them and their levels.

#include "BenchApplication.h"
#include "BenchMovieProject.h"
#include "BenchMovies.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieProjectKeptContent.h"
#include "shared/movie/KLMovieProjectReader.h"
#include "shared/movie/KLMovieProjectWriter.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/documents/KLXmlWriter.h"

#include <benchmark/benchmark.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Each clip brings 20 objects: itself, 2 cuts, a zoom, 10 annotations, 2 audio clips and 4 levels.
// 100 clips therefore make the 2,000 that the benchmark names state, so a change here or in the
// loops below must be carried into those names.
constexpr int kProjectXmlClips = 100;

// 100 clips, each with 2 cuts, a zoom, 10 annotations and 2 audio clips
// with 2 levels each: 2,000 timeline objects.
std::shared_ptr<bench::BenchMovieProject> projectXmlBenchProject()
{
    const std::shared_ptr<bench::BenchMovieProject> movie = bench::BenchMovieProject::make();
    KLMovieTimeManager &manager = *movie->timeManager();
    const std::shared_ptr<KLAsset> soundMovie = movie->assetManager().addAssetWithPath(bench::smallMovieWithTwoSoundTracks(), KLAsset::kVideoAsset);
    // The audio clips below take their track with value(), which gives a default track for an
    // index past the end, so they count on this list holding two.
    const QList<platform::MediaTrack> soundTracks = soundMovie->avAsset()->tracksWithKind(platform::MediaKind::Audio);
    for (int index = 0; index < kProjectXmlClips; ++index) {
        auto clip = std::make_shared<KLMovieClip>();
        clip->setTimelineObjectId(QStringLiteral("clip-%1").arg(index));
        // Clips lie end to end on track 0: clip 3 runs from 30 to 40.
        clip->setStart(index * 10.0);
        clip->setDuration(10.0);
        clip->setTrackIndex(0);
        clip->setVisible(true);
        clip->setOriginalBounds(QRectF(0, 0, 1920, 1080));
        manager.addTimelineObject(clip);
        for (int cut = 0; cut < 2; ++cut) {
            auto made = KLAddonTimelineObject::makeCutTimelineObject();
            // The cuts run from 1.0 to 1.5 and from 5.0 to 5.5 in every clip, without the index *
            // 10 that annotations add to their starts.
            made->setStart(1.0 + 4.0 * cut);
            made->setDuration(0.5);
            clip->addCut(made);
        }
        auto zoom = std::make_shared<KLMovieZoomAnimation>();
        zoom->setParentTimelineObjectId(clip->timelineObjectId());
        zoom->setStart(2);
        zoom->setDuration(1);
        zoom->setZoomValue(1.5);
        clip->addTimelineAnimationObject(zoom);
        for (int number = 0; number < 10; ++number) {
            auto annotation = std::make_shared<KLMovieAnnotation>();
            const std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
            shape->moveToLocation(QPointF(100 + number * 10, 200));
            shape->setSize(QSizeF(120, 80));
            shape->setToolId(QStringLiteral("820"));
            annotation->setAnnotation(shape);
            // Starts are 0.5 apart and the tracks go round 1, 2, 3, so annotations on one track
            // start 1.5 apart and, lasting 1, do not overlap: in clip 2, numbers 0 and 3 share
            // track 1, from 20.0 to 21.0 and from 21.5 to 22.5.
            annotation->setStart(index * 10.0 + number * 0.5);
            annotation->setDuration(1);
            annotation->setTrackIndex(1 + number % 3);
            manager.addTimelineObject(annotation);
        }
        for (int sound = 0; sound < 2; ++sound) {
            auto audio = std::make_shared<KLAudioTrack>(soundMovie, soundTracks.value(sound));
            audio->setDuration(10);
            audio->setChildIndex(sound);
            audio->setTrackIndex(0);
            // No start is set on the audio clip; it is tied to its movie clip by that clip's id.
            audio->setKeyTimelineObjectId(clip->timelineObjectId());
            manager.addTimelineObject(audio);
            for (int level = 0; level < 2; ++level) {
                auto made = std::make_shared<KLVolumeLevelObject>();
                // A level names its audio clip by id and repeats its child index. The two levels
                // run from 1 to 2 and from 5 to 6.
                made->setParentTimelineObjectId(audio->timelineObjectId());
                made->setChildIndex(sound);
                made->setVolume(0.5f);
                made->setStart(1 + 4 * level);
                made->setEnd(2 + 4 * level);
                manager.addTimelineObject(made);
            }
        }
    }
    // Main-thread work is run before the movie is handed out, so that it belongs to the set-up and
    // not to the first timed write.
    bench::runMainThreadWork();
    return movie;
}

QByteArray projectXmlWrite(bench::BenchMovieProject &movie, const KLMovieProjectKeptContent &kept)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element project = writer.createElement(QStringLiteral("MovieElements"));
    KLMovieProjectWriter(*movie.timeManager(), movie.assetManager(), kept).write(writer, project);
    return writer.xmlDataWithRootElement(project);
}

// The written tree, for Qt's streams to write again.
struct ProjectXmlBenchElement
{
    QString name;
    QXmlStreamAttributes attributes;
    std::vector<ProjectXmlBenchElement> children;
};

// Keeps the elements still open on a stack whose bottom entry is a nameless holder for the root.
// For <a><b/></a> the stack grows to holder, a, b; the end of b moves it into a, and the end of a
// moves that into the holder. Only names and attributes are kept, so any text is dropped. The XML
// must have a root element, since the holder's first child is returned.
ProjectXmlBenchElement projectXmlTree(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    std::vector<ProjectXmlBenchElement> open { ProjectXmlBenchElement {} };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open.push_back({ reader.name().toString(), reader.attributes(), {} });
        } else if (reader.isEndElement()) {
            // The finished element is moved out before pop_back() destroys its slot; only after
            // that is open.back() the parent.
            ProjectXmlBenchElement done = std::move(open.back());
            open.pop_back();
            open.back().children.push_back(std::move(done));
        }
    }
    // Part of a local object is not moved on return by itself; without std::move the whole tree
    // would be copied within the timed read.
    return std::move(open.front().children.front());
}

void projectXmlStreamWrite(QXmlStreamWriter &writer, const ProjectXmlBenchElement &element)
{
    writer.writeStartElement(element.name);
    // Attributes have to follow the start tag directly, before any child is written.
    writer.writeAttributes(element.attributes);
    for (const ProjectXmlBenchElement &child : element.children)
        projectXmlStreamWrite(writer, child);
    writer.writeEndElement();
}

// Members are initialised in the order they are declared, and each step needs the ones before: the
// movie and the empty kept content give the XML, and the XML gives the tree. Reordering them would
// read members not yet built.
struct ProjectXmlBenchFixture
{
    std::shared_ptr<bench::BenchMovieProject> movie = projectXmlBenchProject();
    KLMovieProjectKeptContent kept;
    QByteArray xml = projectXmlWrite(*movie, kept);
    ProjectXmlBenchElement tree = projectXmlTree(xml);
};

ProjectXmlBenchFixture &projectXmlFixture()
{
    // The application must exist before the fixture builds its movie. The static is built on the
    // first call and then shared by all four benchmarks, outside their timed loops.
    bench::ensureGuiApplication();
    static ProjectXmlBenchFixture fixture;
    return fixture;
}

void BM_ProjectXmlWrite2000Objects(benchmark::State &state)
{
    ProjectXmlBenchFixture &fixture = projectXmlFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(projectXmlWrite(*fixture.movie, fixture.kept));
    state.counters["bytes"] = double(fixture.xml.size());
}
BENCHMARK(BM_ProjectXmlWrite2000Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectXmlWrite2000Objects_QXmlStreamWriter(benchmark::State &state)
{
    ProjectXmlBenchFixture &fixture = projectXmlFixture();
    for (auto _ : state) {
        QByteArray data;
        // The writer appends to data through a pointer, so data is declared first and outlives it.
        // A new array in each iteration means that growing the buffer is timed too.
        QXmlStreamWriter writer(&data);
        writer.writeStartDocument();
        projectXmlStreamWrite(writer, fixture.tree);
        writer.writeEndDocument();
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ProjectXmlWrite2000Objects_QXmlStreamWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectXmlRead2000Objects(benchmark::State &state)
{
    ProjectXmlBenchFixture &fixture = projectXmlFixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Each read gets a new movie, made while the clock is stopped, so no read meets the
        // objects of the one before.
        const std::shared_ptr<bench::BenchMovieProject> movie = bench::BenchMovieProject::make();
        state.ResumeTiming();
        KLMovieProjectKeptContent kept;
        const platform::Error error = KLMovieProjectReader::read(
            fixture.xml, { movie->timeManager(), &movie->assetManager(), &kept, QString(), QString(), nullptr, QStringLiteral("4.0") });
        if (error)
            state.SkipWithError(error.localizedDescription().toStdString().c_str());
        state.PauseTiming();
        // Main-thread work left by the read is run off the clock, before this movie is released
        // and the next one made.
        bench::runMainThreadWork();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProjectXmlRead2000Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectXmlRead2000Objects_QXmlStreamReader(benchmark::State &state)
{
    ProjectXmlBenchFixture &fixture = projectXmlFixture();
    // Building the tree is part of the time, so this peer also stores what it reads instead of
    // only scanning the tokens.
    for (auto _ : state)
        benchmark::DoNotOptimize(projectXmlTree(fixture.xml));
}
BENCHMARK(BM_ProjectXmlRead2000Objects_QXmlStreamReader)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
