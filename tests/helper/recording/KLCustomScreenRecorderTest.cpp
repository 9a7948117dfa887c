#include "helper/recording/KLCustomScreenRecorder.h"

#include "MovieCheck.h"
#include "RecordingDelegate.h"
#include "RecordingDesktop.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingFolder.h"
#include "helper/recording/KLRecordingTempFolder.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieProbe.h"
#include "platform/av/MovieWriter.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/MoviePackets.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

QString newMoviePath(const QString &name)
{
    return KLRecordingFolder(testsupport::pathInHome(name + QStringLiteral(".pixmosa"))).createMovieDirectory();
}

// Whether the movie opens, every frame of it decodes, and it plays at least `seconds`.
void expectPlays(const QString &path, double seconds)
{
    const auto probe = platform::MovieProbe::open(path);
    ASSERT_TRUE(probe) << qPrintable(probe.error().localizedDescription());
    EXPECT_TRUE(probe->hasVideo());
    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    double playsFor = 0;
    EXPECT_TRUE(moviecheck::everyFrameDecodes(**reader, &playsFor));
    // The last frame's end, a sum of times in the movie's own time base: to the millisecond.
    EXPECT_GE(playsFor, seconds - 0.001);
}

// ffprobe, where it is installed, reads the movie and every packet of it
// without a word.
void expectFfprobeReads(const QString &path)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        return;
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"), QStringLiteral("-show_packets"), path });
    ASSERT_TRUE(ffprobe.waitForFinished(60000));
    EXPECT_EQ(ffprobe.exitCode(), 0);
    EXPECT_EQ(ffprobe.readAllStandardError(), QByteArray());
}

} // namespace

// A recording process killed outright leaves the fragments it wrote: the
// movie opens in the probe and in ffprobe, every packet's decoding time
// comes after the one before, and it plays up to them. Killed 1.5 s in, it
// keeps its first half second at least, enough for the next start to hand
// it to the library.
TEST(KLCustomScreenRecorder, AKilledRecordingLeavesAMovieThatPlays)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    const struct
    {
        const char *killedAt;
        double kept;
    } cases[] = { { "1.5", 0.5 }, { "3.0", 2.0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.killedAt);
        const QString document = testsupport::pathInHome(QStringLiteral("Killed at %1.pixmosa").arg(QLatin1String(c.killedAt)));
        const QString path = KLRecordingFolder(document).createMovieDirectory();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(testsupport::programPath(QStringLiteral("helper_recording_child")), { path });
        ASSERT_TRUE(child.waitForStarted());
        const QByteArray awaited = QByteArray("recording ") + c.killedAt + '\n';
        QByteArray said;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            child.waitForReadyRead(10);
            said += child.readAll();
            return said.contains(awaited) || child.state() == QProcess::NotRunning;
        },
                                                    std::chrono::seconds(60)))
            << said.constData();
        ASSERT_EQ(child.state(), QProcess::Running) << said.constData();
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        expectPlays(path, c.kept);
        QString error;
        const QList<testsupport::PacketTime> packets = testsupport::videoPacketTimes(path, &error);
        EXPECT_FALSE(packets.isEmpty()) << qPrintable(error);
        EXPECT_EQ(testsupport::firstUnorderedDecodingTime(packets), QString());
        EXPECT_TRUE(KLRecordingTempFolder::holdsPlayableMovie(document));
        expectFfprobeReads(path);
    }
}

// Recorded while every core is busy (grabs and sound held up, frames
// coming in bursts), the movie's video packets keep decoding times that
// strictly increase.
TEST(KLCustomScreenRecorder, UnderLoadEveryVideoPacketComesAfterTheOneBefore)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    std::atomic<bool> busy = true;
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        load.emplace_back([&busy] {
            volatile quint64 spin = 0;
            while (busy.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    const auto stopLoad = qScopeGuard([&] {
        busy = false;
        for (std::thread &thread : load)
            thread.join();
    });
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), true));
    ASSERT_TRUE(recorder.customScreenRecorder());
    const QString path = newMoviePath(QStringLiteral("Loaded"));
    recorder.recordVideoToPath(path);
    const platform::MovieTimeline &timeline = recorder.customScreenRecorder()->timeline();
    // Long enough for eight fragments or more.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return timeline.hasStarted() && timeline.latestTime() - timeline.startTime() >= 4'000'000'000; }, std::chrono::seconds(60)));
    recorder.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(delegate.finishes().first().error.isNull()) << qPrintable(delegate.finishes().first().error.localizedDescription());

    QString error;
    const QList<testsupport::PacketTime> packets = testsupport::videoPacketTimes(path, &error);
    ASSERT_FALSE(packets.isEmpty()) << qPrintable(error);
    EXPECT_EQ(testsupport::firstUnorderedDecodingTime(packets), QString());
    expectFfprobeReads(path);
}

// A disk that fills up ends the recording with the disk-full code; the
// movie plays up to its last whole fragment.
TEST(KLCustomScreenRecorder, AFullDiskEndsTheRecordingWithTheMovieInPlace)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    testsupport::ScopedGlobals globals;
    // About two seconds of the two tracks of sound and the little video.
    globals.set(&platform::MovieWriter::writeQuotaForTesting, &platform::MovieWriter::setWriteQuotaForTesting, qint64(80'000));
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), true));
    const QString path = newMoviePath(QStringLiteral("Full"));
    recorder.recordVideoToPath(path);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }, std::chrono::seconds(60)));

    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_EQ(finish.path, path);
    EXPECT_EQ(finish.error.domain(), KLRecordingErrors::kStatusErrorDomain);
    EXPECT_EQ(finish.error.code(), KLRecordingErrors::kDiskFullCode);
    EXPECT_TRUE(finish.interruption.isNull());
    EXPECT_EQ(delegate.finishes().size(), 1);
    expectPlays(path, 0.5);
}

// The virtual device hidden during a recording (its sink suspended) stops
// the computer's sound only: the picture records on, and the recording ends
// with "Driver Error" 1 as its interruption.
TEST(KLCustomScreenRecorder, TheVirtualDeviceHiddenStopsOnlyTheComputersSound)
{
    testsupport::LogCapture log;
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), true));
    const QString path = newMoviePath(QStringLiteral("Hidden"));
    recorder.recordVideoToPath(path);
    const platform::MovieTimeline &timeline = recorder.customScreenRecorder()->timeline();
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return timeline.hasStarted() && timeline.latestTime() - timeline.startTime() > 1'500'000'000; }));
    ASSERT_TRUE(desktop.soundServer().setSinkSuspended(QStringLiteral("SonvexAudio"), true));
    // The sink plays again for the tone's last piece, which waits for it.
    const auto resume = qScopeGuard([&] { desktop.soundServer().setSinkSuspended(QStringLiteral("SonvexAudio"), false); });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return log.contains(QStringLiteral("the picture records on")); }));
    const qint64 interrupted = timeline.latestTime();
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return delegate.hasFinished() || timeline.latestTime() - interrupted > 1'000'000'000; }));
    EXPECT_FALSE(delegate.hasFinished()) << "the picture records on";
    recorder.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }));

    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_TRUE(finish.error.isNull()) << qPrintable(finish.error.localizedDescription());
    EXPECT_EQ(finish.interruption.domain(), QStringLiteral("Driver Error"));
    EXPECT_EQ(finish.interruption.code(), 1);
    EXPECT_EQ(finish.path, path);
    expectPlays(path, 2.5);
}

// Stopped while its preparation still waited (the desktop asking which
// screen to share), the recording does not start afterwards: its end is
// told at once, with nothing recorded.
TEST(KLCustomScreenRecorder, AStopBeforeTheStartEndsTheRecordingUnstarted)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), true));
    recorder.stopRecording();
    const QString path = newMoviePath(QStringLiteral("Unstarted"));
    recorder.recordVideoToPath(path);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }, std::chrono::seconds(10)));

    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_EQ(finish.path, path);
    EXPECT_EQ(finish.error.code(), KLRecordingErrors::kNoSessionCode);
    EXPECT_FALSE(recorder.customScreenRecorder()->timeline().hasStarted());
    EXPECT_FALSE(QFileInfo::exists(path)) << "no movie was begun";
}

namespace {

// A stream whose preparation asks the user, as the desktop portal's does, and
// hears no answer; a stop meanwhile withdraws the question.
class AskingStream : public platform::ScreenStream
{
public:
    std::function<void()> whileAsking;
    bool withdrawn = false;

    QString name() const override { return QStringLiteral("asking"); }
    platform::Error prepare(const platform::ScreenStreamSettings &) override
    {
        mAsking = true;
        whileAsking();
        mAsking = false;
        return withdrawn ? platform::Error(QStringLiteral("asking"), 1) : platform::Error();
    }
    QSize frameSize() const override { return {}; }
    platform::Error start(FrameHandler) override { return {}; }
    void stop() override { withdrawn = withdrawn || mAsking; }
    platform::ScreenStreamStatistics statistics() const override { return {}; }

private:
    bool mAsking = false;
};

} // namespace

TEST(KLCustomScreenRecorder, ACancelWhileTheScreenIsAskedForWithdrawsTheQuestion)
{
    auto stream = std::make_unique<AskingStream>();
    AskingStream &asking = *stream;
    KLCustomScreenRecorder recorder;
    recorder.setScreenStreamForTesting(std::move(stream));
    asking.whileAsking = [&] { recorder.cancel(); };
    EXPECT_FALSE(recorder.prepareWithSettings({}, false));
    EXPECT_TRUE(asking.withdrawn);
}
