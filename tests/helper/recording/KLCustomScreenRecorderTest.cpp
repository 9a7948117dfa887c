#include "helper/recording/KLCustomScreenRecorder.h"

#include "MovieCheck.h"
#include "RecordingDelegate.h"
#include "RecordingDesktop.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingFolder.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieProbe.h"
#include "platform/av/MovieWriter.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <gtest/gtest.h>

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

} // namespace

// A recording process killed outright leaves the fragments it wrote: the
// movie opens in the probe and in ffprobe, and plays up to them.
TEST(KLCustomScreenRecorder, AKilledRecordingLeavesAMovieThatPlays)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    const QString path = newMoviePath(QStringLiteral("Killed"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(testsupport::programPath(QStringLiteral("helper_recording_child")), { path, QString::number(desktop.displayId()) });
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        child.waitForReadyRead(50);
        said += child.readAll();
        return said.contains("recording 3\n") || child.state() == QProcess::NotRunning;
    },
                                                std::chrono::seconds(60)))
        << said.constData();
    ASSERT_EQ(child.state(), QProcess::Running) << said.constData();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    expectPlays(path, 2.0);
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "no ffprobe here (scripts/install-deps installs ffmpeg)";
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"), path });
    ASSERT_TRUE(ffprobe.waitForFinished());
    EXPECT_EQ(ffprobe.exitCode(), 0) << ffprobe.readAllStandardError().constData();
    EXPECT_TRUE(ffprobe.readAllStandardError().isEmpty());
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

// The virtual device hidden during a recording (its sink suspended) ends it
// with "Driver Error" 1, the movie in place.
TEST(KLCustomScreenRecorder, TheVirtualDeviceHiddenInterruptsTheRecording)
{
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
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }));

    const RecordingDelegate::Finish finish = delegate.finishes().first();
    EXPECT_TRUE(finish.error.isNull()) << qPrintable(finish.error.localizedDescription());
    EXPECT_EQ(finish.interruption.domain(), QStringLiteral("Driver Error"));
    EXPECT_EQ(finish.interruption.code(), 1);
    EXPECT_EQ(finish.path, path);
    expectPlays(path, 1.0);
}
