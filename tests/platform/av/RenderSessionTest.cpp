// Compositions rendered into movie files: frames in order (also when a
// compositor draws several at once), a time range, the sound, and what a
// cancel, a full disk or a killed render leaves behind; the compositor's request queue and
// its cancel.
#include "platform/av/RenderSession.h"

#include "platform/av/CompositionRequestQueue.h"
#include "platform/av/MediaAsset.h"
#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"

#include "testsupport/MovieClip.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

using namespace platform;
using testsupport::frameNumberOf;
using testsupport::pathInHome;

namespace {

// 3 s of 64 × 48 at 10 frames a second, each frame showing its number, with
// a 440 Hz tone.
std::shared_ptr<const MediaAsset> renderClip()
{
    testsupport::MovieClip clip;
    clip.frameCount = 30;
    clip.paint = testsupport::frameNumberBars();
    clip.audio = true;
    clip.sound = [](int, double seconds) { return 0.5f * float(std::sin(2 * M_PI * 440 * seconds)); };
    const QString path = pathInHome(QStringLiteral("Numbers.mp4"));
    const QString error = testsupport::writeMovieClip(path, clip);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    return std::make_shared<MediaAsset>(path);
}

std::shared_ptr<const PlayerItem::Contents> itemOf(const std::shared_ptr<const MediaAsset> &clip,
                                                   std::optional<VideoComposition> video = {})
{
    auto contents = std::make_shared<PlayerItem::Contents>();
    contents->composition.setNaturalSize(QSizeF(64, 48));
    for (const MediaKind kind : { MediaKind::Video, MediaKind::Audio }) {
        const MediaTrack source = clip->tracksWithKind(kind).first();
        const int id = contents->composition.addTrack(kind);
        contents->composition.track(id)->insertTimeRange({ MediaTime(0), source.duration }, clip, source, MediaTime(0));
    }
    contents->videoComposition = std::move(video);
    return contents;
}

MovieSettings h264WithSound()
{
    MovieSettings settings;
    settings.video.preset = QStringLiteral("ultrafast");
    settings.audio = AudioTrackSettings {};
    return settings;
}

// Draws each frame's number from its time (ten a second), at the time it is
// asked, as a compositor of several threads does.
class NumberingCompositor : public VideoCompositor
{
public:
    Result<QImage> renderFrame(const CompositionFrameRequest &request) override
    {
        QImage picture(request.renderSize, QImage::Format_RGB32);
        picture.fill(Qt::black);
        testsupport::frameNumberBars()(picture, int(std::lround(request.compositionTime.seconds() * 10)));
        return picture;
    }
    bool rendersConcurrently() const override { return true; }
};

QList<int> numbersIn(const QString &path, const QList<double> &times)
{
    QList<int> numbers;
    Result<std::unique_ptr<MovieReader>> movie = MediaEngine::shared().openMovie(path);
    EXPECT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    if (!movie)
        return numbers;
    for (const double time : times) {
        const Result<VideoFrame> frame = (*movie)->frameAt(MediaTime::fromSeconds(time));
        numbers.append(frame ? frameNumberOf(frame->image()) : -2);
    }
    return numbers;
}

// Names in the folder other than the clip: the rendered movie and any
// partial file left behind.
QStringList renderedFiles()
{
    QStringList names = QDir(pathInHome({})).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("Numbers.mp4"));
    return names;
}

} // namespace

TEST(RenderSession, WritesEveryFrameInOrderWithTheSoundAndNoPartialFile)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    VideoComposition drawn = VideoComposition::fromProperties(itemOf(clip)->composition);
    drawn.customCompositor = std::make_shared<NumberingCompositor>();
    struct Case
    {
        const char *name;
        std::optional<VideoComposition> video;
        std::optional<MediaTimeRange> range;
        QList<int> expected; // at 0.05, 0.55 and 0.95 s of the result
    };
    const Case cases[] = {
        { "by layers", std::nullopt, std::nullopt, { 0, 5, 9 } },
        { "by a compositor", drawn, std::nullopt, { 0, 5, 9 } },
        { "a range", std::nullopt, MediaTimeRange { MediaTime(1, 1), MediaTime(1, 1) }, { 10, 15, 19 } },
    };
    for (const Case &c : cases) {
        const QString destination = pathInHome(QStringLiteral("%1.mp4").arg(c.name));
        RenderSession session(itemOf(clip, c.video), destination, h264WithSound(), c.range);
        QList<double> progress;
        const Error error = session.run([&](double done) { progress.append(done); });
        ASSERT_FALSE(error) << c.name << ": " << error.localizedDescription().toStdString() << " "
                            << error.userInfo().value(platform::kLocalizedFailureReasonKey).toString().toStdString();
        EXPECT_EQ(numbersIn(destination, { 0.05, 0.55, 0.95 }), c.expected) << c.name;
        EXPECT_EQ(progress.size(), session.frameCount()) << c.name;
        EXPECT_DOUBLE_EQ(progress.last(), 1.0) << c.name;
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << c.name;

        Result<std::unique_ptr<MovieReader>> movie = MediaEngine::shared().openMovie(destination);
        ASSERT_TRUE(movie);
        // As long as the composition: its sound lasts a little past the last frame.
        EXPECT_NEAR((*movie)->info().duration.seconds(), c.range ? 1.0 : session.renderedRange().duration.seconds(), 0.1)
            << c.name;
        EXPECT_EQ(session.frameCount(), c.range ? 10 : 31) << c.name;
        EXPECT_EQ((*movie)->info().audioCodecs, QStringList { "AAC" }) << c.name;
        const Result<std::vector<float>> sound = (*movie)->audioSamples(0, MediaTime(1, 2), MediaTime(1, 4));
        ASSERT_TRUE(sound);
        EXPECT_NEAR(testsupport::loudestFrequency(*sound, 2, 0, 48000), 440, 10) << c.name;
    }
    EXPECT_EQ(renderedFiles().size(), 3) << renderedFiles().join(u' ').toStdString();
}

// The sound reaches the file at the rate and channels asked (AAC at most at
// 48 kHz and in two channels), the tone at its pitch and as long as the range.
TEST(RenderSession, TheSoundIsWrittenAtTheRateAndChannelsAsked)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    const struct
    {
        int rate, channels;
        int writtenRate, writtenChannels;
    } cases[] = { { 32000, 1, 32000, 1 }, { 44100, 2, 44100, 2 }, { 96000, 6, 48000, 2 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const QString destination = pathInHome(QStringLiteral("%1-%2.mp4").arg(c.rate).arg(c.channels));
        MovieSettings settings = h264WithSound();
        settings.audio->sampleRate = c.rate;
        settings.audio->channels = c.channels;
        RenderSession session(itemOf(clip), destination, settings, MediaTimeRange { MediaTime(1, 1), MediaTime(1, 1) });
        const Error error = session.run();
        ASSERT_FALSE(error) << error.localizedDescription().toStdString();
        Result<std::unique_ptr<MovieReader>> movie = MediaEngine::shared().openMovie(destination);
        ASSERT_TRUE(movie);
        const QList<MediaTrack> audio = (*movie)->info().audioTracks();
        ASSERT_EQ(audio.size(), 1);
        EXPECT_EQ(audio.first().sampleRate, c.writtenRate);
        EXPECT_EQ(audio.first().channelCount, c.writtenChannels);
        EXPECT_NEAR(audio.first().duration.seconds(), 1.0, 0.05);
        const Result<std::vector<float>> sound = (*movie)->audioSamples(0, MediaTime(1, 4), MediaTime(1, 2));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->size(), size_t(c.writtenRate / 2 * c.writtenChannels));
        EXPECT_NEAR(testsupport::loudestFrequency(*sound, c.writtenChannels, 0, c.writtenRate), 440, 10);
    }
}

namespace {

// Says that the one video track's picture alone is the frame before 1.5 s;
// draws every other frame grey and counts them.
class AloneAtFirstCompositor : public VideoCompositor
{
public:
    Result<QImage> renderFrame(const CompositionFrameRequest &request) override
    {
        ++drawn;
        QImage picture(request.renderSize, QImage::Format_RGB32);
        picture.fill(QColor(128, 128, 128));
        return picture;
    }
    bool rendersConcurrently() const override { return true; }
    std::optional<int> trackShownAloneAt(const MediaTime &time, QSize, const QHash<int, QSize> &sourceSizes) const override
    {
        if (time.seconds() >= 1.5 || sourceSizes.size() != 1)
            return std::nullopt;
        return sourceSizes.begin().key();
    }
    std::atomic<int> drawn { 0 };
};

} // namespace

// Frames that are a clip's picture alone reach the file without being drawn,
// at the size written; pictures in other colours than the movie's are drawn.
TEST(RenderSession, AClipsPictureShownAloneIsWrittenAsTheDecoderGaveIt)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    struct Case
    {
        const char *name;
        QSize size;
        ColourMatrix matrix; // the source's 48 lines are BT.601
        QList<int> expected; // at 0.55 and 2.05 s; -1 for the drawn grey
        int drawn;
    };
    const Case cases[] = {
        { "at the source's size", {}, ColourMatrix::BySize, { 5, -1 }, 16 },
        { "scaled to 128 × 96", QSize(128, 96), ColourMatrix::BySize, { 5, -1 }, 16 },
        { "in another matrix", {}, ColourMatrix::Bt709, { -1, -1 }, 31 },
    };
    for (const Case &c : cases) {
        const auto compositor = std::make_shared<AloneAtFirstCompositor>();
        VideoComposition video = VideoComposition::fromProperties(itemOf(clip)->composition);
        video.customCompositor = compositor;
        const QString destination = pathInHome(QStringLiteral("%1.mp4").arg(c.name));
        MovieSettings settings = h264WithSound();
        settings.video.size = c.size;
        settings.video.colourMatrix = c.matrix;
        RenderSession session(itemOf(clip, video), destination, settings);
        const Error error = session.run();
        ASSERT_FALSE(error) << c.name << ": " << error.localizedDescription().toStdString();
        EXPECT_EQ(numbersIn(destination, { 0.55, 2.05 }), c.expected) << c.name;
        EXPECT_EQ(compositor->drawn.load(), c.drawn) << c.name;
        Result<std::unique_ptr<MovieReader>> movie = MediaEngine::shared().openMovie(destination);
        ASSERT_TRUE(movie);
        EXPECT_EQ((*movie)->info().pixelSize, c.size.isEmpty() ? QSize(64, 48) : c.size) << c.name;
    }
}

TEST(RenderSession, ACancelledOrFullRenderLeavesTheDestinationAsItWas)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    const QString destination = pathInHome(QStringLiteral("Out.mp4"));
    {
        QFile earlier(destination);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }

    RenderSession cancelled(itemOf(clip), destination, h264WithSound());
    const Error stopped = cancelled.run([&](double done) {
        if (done > 0.2)
            cancelled.cancel();
    });
    EXPECT_EQ(stopped.code(), kMovieCancelled);

    MovieWriter::setWriteQuotaForTesting(2000);
    RenderSession full(itemOf(clip), destination, h264WithSound());
    const Error noRoom = full.run();
    MovieWriter::setWriteQuotaForTesting(0);
    EXPECT_EQ(noRoom.code(), kMovieDiskFull);

    QFile kept(destination);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    EXPECT_EQ(renderedFiles(), QStringList { "Out.mp4" }) << "no partial file stays";
}

namespace {

// Holds its first frame until let go.
class GatedCompositor : public VideoCompositor
{
public:
    Result<QImage> renderFrame(const CompositionFrameRequest &request) override
    {
        std::unique_lock lock(mLock);
        mStarted = true;
        mChanged.notify_all();
        mChanged.wait(lock, [&] { return mOpen; });
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(quint32(request.compositionTime.value())));
        return picture;
    }
    void waitUntilStarted()
    {
        std::unique_lock lock(mLock);
        mChanged.wait(lock, [&] { return mStarted; });
    }
    void open()
    {
        const std::lock_guard lock(mLock);
        mOpen = true;
        mChanged.notify_all();
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mStarted = false;
    bool mOpen = false;
};

} // namespace

namespace {

// A file of that name in the home folder, held under a lock as a render
// that still writes it holds it (-1 for a file nobody holds).
int leaveFile(const QString &name, bool held)
{
    QFile file(pathInHome(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half a movie");
    file.close();
    if (!held)
        return -1;
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(::flock(descriptor, LOCK_EX | LOCK_NB), 0);
    return descriptor;
}

} // namespace

// A render killed midway leaves its hidden file beside the destination, no
// longer locked once its process is gone: the next render to that
// destination removes it. A hidden file still held by a render at work,
// those of other destinations and other hidden files stay.
TEST(RenderSession, TheNextRenderRemovesTheHiddenFileOfAKilledOne)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    const struct
    {
        const char *name;
        bool held;
        bool stays;
    } files[] = {
        { ".Out.mp4.a1B2c3.partial", false, false },
        { ".Out.mp4.d4E5f6.partial", true, true },
        { ".Other.mp4.a1B2c3.partial", false, true },
        { ".Out.mp4.partial", false, true },
        { ".Out.mp4.a1B2c3.partial.keep", false, true },
    };
    QList<int> held;
    for (const auto &file : files)
        if (const int descriptor = leaveFile(QString::fromLatin1(file.name), file.held); descriptor >= 0)
            held.append(descriptor);

    RenderSession session(itemOf(clip), pathInHome(QStringLiteral("Out.mp4")), h264WithSound());
    const Error error = session.run();
    EXPECT_FALSE(error) << error.localizedDescription().toStdString();
    for (const auto &file : files)
        EXPECT_EQ(QFileInfo::exists(pathInHome(QString::fromLatin1(file.name))), file.stays) << file.name;
    EXPECT_TRUE(QFileInfo::exists(pathInHome(QStringLiteral("Out.mp4"))));
    for (const int descriptor : held)
        ::close(descriptor);
}

// Two renders to one destination at once: the second leaves the first's
// hidden file alone, and both finish.
TEST(RenderSession, ARenderStillWritingKeepsItsHiddenFileFromTheNextOne)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    const QString destination = pathInHome(QStringLiteral("Out.mp4"));
    VideoComposition gated = VideoComposition::fromProperties(itemOf(clip)->composition);
    const auto compositor = std::make_shared<GatedCompositor>();
    gated.customCompositor = compositor;
    RenderSession first(itemOf(clip, gated), destination, h264WithSound());
    Error firstError;
    std::unique_ptr<QThread> writing(QThread::create([&] { firstError = first.run(); }));
    writing->start();
    compositor->waitUntilStarted();

    RenderSession second(itemOf(clip), destination, h264WithSound());
    const Error secondError = second.run();
    compositor->open();
    writing->wait();
    EXPECT_FALSE(secondError) << secondError.localizedDescription().toStdString();
    EXPECT_FALSE(firstError) << firstError.localizedDescription().toStdString();
    EXPECT_EQ(renderedFiles(), QStringList { "Out.mp4" });
}

// An export killed midway, in a folder of its own: what it left is removed
// at the next start of the program (RenderSession::removeAbandonedFiles),
// while the hidden file of a render still at work stays.
TEST(RenderSession, AKilledRendersHiddenFileIsRemovedAtTheNextStart)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    ASSERT_TRUE(QDir().mkpath(pathInHome(QStringLiteral("Exports"))));
    const QString killedDestination = pathInHome(QStringLiteral("Exports/Killed.mp4"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(testsupport::programPath(QStringLiteral("platform_av_render_child")), { clip->path(), killedDestination });
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("rendering\n") && child.state() == QProcess::Running && child.waitForReadyRead(60000))
        said += child.readAll();
    ASSERT_TRUE(said.contains("rendering\n")) << said.constData();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    const QStringList left = QDir(pathInHome(QStringLiteral("Exports"))).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().startsWith(QStringLiteral(".Killed.mp4."))) << left.first().toStdString();

    VideoComposition gated = VideoComposition::fromProperties(itemOf(clip)->composition);
    const auto compositor = std::make_shared<GatedCompositor>();
    gated.customCompositor = compositor;
    RenderSession running(itemOf(clip, gated), pathInHome(QStringLiteral("Out.mp4")), h264WithSound());
    Error runningError;
    std::unique_ptr<QThread> writing(QThread::create([&] { runningError = running.run(); }));
    writing->start();
    compositor->waitUntilStarted();

    RenderSession::removeAbandonedFiles();
    EXPECT_EQ(QDir(pathInHome(QStringLiteral("Exports"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    const QStringList beside = renderedFiles();
    ASSERT_EQ(beside.size(), 1) << beside.join(u' ').toStdString();
    EXPECT_TRUE(beside.first().startsWith(QStringLiteral(".Out.mp4."))) << "still being written";
    compositor->open();
    writing->wait();
    EXPECT_FALSE(runningError) << runningError.localizedDescription().toStdString();
    EXPECT_EQ(renderedFiles(), QStringList { "Out.mp4" });
}

// The movie gets the mode the user's files get: 0666 less the umask.
TEST(RenderSession, TheMovieHasTheModeOfTheUsersFiles)
{
    testsupport::TemporaryHome home;
    const auto clip = renderClip();
    for (const mode_t mask : { 022, 002, 077 }) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        const QString destination = pathInHome(QStringLiteral("Mode %1.mp4").arg(mask, 3, 8, QLatin1Char('0')));
        RenderSession session(itemOf(clip), destination, h264WithSound());
        const Error error = session.run();
        ::umask(before);
        ASSERT_FALSE(error) << error.localizedDescription().toStdString();
        struct stat status
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(destination).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    }
}

TEST(CompositionRequestQueue, RequestsQueuedBeforeACancelFinishAsCancelledAndLaterOnesRender)
{
    const auto compositor = std::make_shared<GatedCompositor>();
    std::mutex lock;
    QMap<int, qint64> outcomes; // by request: the error code, 0 for a frame
    {
        CompositionRequestQueue queue(compositor);
        ASSERT_EQ(queue.concurrency(), 1) << "a compositor that does not say so renders one frame at a time";
        const auto start = [&](int number) {
            CompositionFrameRequest request;
            request.compositionTime = MediaTime(number, 1);
            queue.startRequest(request, [&, number](Result<QImage> frame) {
                const std::lock_guard guard(lock);
                outcomes.insert(number, frame ? 0 : frame.error().code());
            });
        };
        start(1);
        compositor->waitUntilStarted();
        start(2);
        start(3);
        queue.cancelAllPendingRequests();
        start(4);
        compositor->open();
        queue.waitForDone();
    }
    const QMap<int, qint64> expected { { 1, 0 }, { 2, kMovieCancelled }, { 3, kMovieCancelled }, { 4, 0 } };
    EXPECT_EQ(outcomes, expected);
}
