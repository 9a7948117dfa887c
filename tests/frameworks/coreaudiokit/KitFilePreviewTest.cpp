// The kit's file preview on a private sound server whose null sink
// "Speakers" is the default output, as its monitor heard it.
#include "QFCoreAudioKit/QFAudioFilePreview.h"
#include "QFCoreAudioKit/QFOutputAudioUnit.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundRecording.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using qfcoreaudiokit::QFAudioFilePreview;

namespace {

// Has ffmpeg write a stereo 16-bit sine tone and waits up to a minute for it. A failure is
// recorded but does not stop the test, and the path is returned either way.
QString toneFile(const QString &path, int frequency, double seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency).arg(seconds), "-ac", "2", "-c:a", "pcm_s16le", path });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

// Each state the block was told, in order.
struct Told
{
    // The block keeps a pointer to this object, which therefore has to live as long as the block
    // may be called. The state is stored before the count goes up, so whoever sees the new count
    // also reads the state that belongs to it.
    QFAudioFilePreview::Completion block()
    {
        return [this](QFAudioFilePreview::EQFPReviewState state) {
            last = state;
            ++times;
        };
    }
    // Atomic, so the test can poll the count even if the block is called on another thread.
    std::atomic<int> times = 0;
    // Holds -1 until the block is first called.
    std::atomic<int> last = -1;
};

} // namespace

class KitFilePreviewOnAServer : public PrivateSoundServerTest
{
protected:
    // A null sink needs no sound hardware, and its monitor lets a recording hear what was played.
    KitFilePreviewOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers rate=48000") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Speakers")));
        ASSERT_TRUE(folder.isValid());
    }

    QTemporaryDir folder;
    // The previews get bare pointers to these units. A preview is local to its test and is gone
    // before the fixture's members are destroyed.
    std::unique_ptr<QFAudioUnit> player { getFilePlayerUnit() };
    QFOutputAudioUnit output;
};

// The file is heard, and the block hears once that it played to its end.
TEST_F(KitFilePreviewOnAServer, PlaysTheFileOnceAndTellsItsEnd)
{
    const QString file = toneFile(folder.filePath(QStringLiteral("tone.wav")), 660, 1.0);
    QFAudioFilePreview preview(file, { player.get(), &output });
    ASSERT_EQ(preview.lastStatus(), 0);
    ASSERT_NE(preview.graph(), nullptr);
    Told told;
    // The recording starts before the preview, so the beginning of the tone is not lost.
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    ASSERT_EQ(preview.startPreview(told.block()), 0);
    EXPECT_EQ(preview.state(), QFAudioFilePreview::kStarted);
    // The tone lasts one second; the 20 seconds are only the limit after which the test gives up.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return told.times > 0; }, std::chrono::seconds(20)));
    const QList<qint16> heard = recording.stop();
    // Playing to the end is told as kStarted; kStoppedByClient is kept for a stop by the caller.
    EXPECT_EQ(told.last.load(), QFAudioFilePreview::kStarted);
    EXPECT_NEAR(SoundRecording::loudestFrequency(heard), 660, 10);
    // Stopping after the end tells nobody again.
    preview.stopPreview();
    EXPECT_EQ(told.times.load(), 1);
}

// A stopped preview tells 2, once; the region's completion coming after
// finds nobody to tell.
TEST_F(KitFilePreviewOnAServer, AStoppedPreviewTellsItOnce)
{
    // Twenty seconds of sound, so that the file cannot have reached its end when the stop comes
    // right after the start.
    const QString file = toneFile(folder.filePath(QStringLiteral("long.wav")), 440, 20.0);
    QFAudioFilePreview preview(file, { player.get(), &output });
    Told told;
    ASSERT_EQ(preview.startPreview(told.block()), 0);
    preview.stopPreview();
    EXPECT_EQ(told.times.load(), 1);
    EXPECT_EQ(told.last.load(), QFAudioFilePreview::kStoppedByClient);
    // Calls the completion by hand, as if it came in late; the stop has already used up the block,
    // so the count stays at one.
    QFAudioFilePreview::previewCompletionProc(&preview, 0);
    EXPECT_EQ(told.times.load(), 1);
}

TEST_F(KitFilePreviewOnAServer, AFileThatIsNoSoundLeavesAStatusAndNoGraph)
{
    QFile text(folder.filePath(QStringLiteral("notes.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are words, not sound");
    // Closing writes the text out, so the preview finds the words and not an empty file.
    text.close();
    for (const QString &path : { text.fileName(), folder.filePath(QStringLiteral("missing.wav")) }) {
        SCOPED_TRACE(qPrintable(path));
        QFAudioFilePreview preview(path, { player.get(), &output });
        EXPECT_NE(preview.lastStatus(), 0);
        EXPECT_EQ(preview.graph(), nullptr);
        Told told;
        EXPECT_NE(preview.startPreview(told.block()), 0);
    }
}
