// Movies encoded by the job kind "encodeMovie" in the shipped worker, read
// back through the media engine.
#include "JobTestSupport.h"

#include "shared/jobs/KLMovieEncodingSettings.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/PixelProbe.h"
#include "testsupport/TestPaths.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <random>

using jobtest::childProcesses;
using jobtest::JobFolder;
using jobtest::Outcome;
using jobtest::runToEnd;
using platform::MediaTime;

namespace {

// Any two of these differ by at least 170 in one channel, far more than the tolerance of 28 used
// below, so the loss from encoding cannot turn one into another.
const QColor kRed(210, 40, 40);
const QColor kGreen(30, 180, 40);
const QColor kBlue(40, 60, 210);

// Three seconds at ten frames a second: a red, a green and a blue second, 96 × 64 pixels, with a tone.
QString colourClip(const JobFolder &folder, int seconds = 3, QSize size = QSize(96, 64))
{
    testsupport::MovieClip clip;
    clip.size = size;
    clip.framesPerSecond = 10;
    clip.frameCount = 10 * seconds;
    clip.audio = true;
    clip.paint = testsupport::colourPerSecond({ kRed, kGreen, kBlue }, 10);
    const QString path = folder.path(QStringLiteral("recording.mov"));
    EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
    return path;
}

// Builds a job that runs the real worker program. This function returns a value, so a fatal
// assertion cannot be used in it; a refused request is recorded as a failure and replaced by an
// empty one, as a failed result has no request to read.
std::unique_ptr<KLWorkerJob> encodingJob(const KLMovieEncodingSettings &settings, const QString &destination)
{
    const platform::Result<KLWorkerJobRequest> request
        = KLMovieEncodingSettings::jobRequest(settings, destination, QStringLiteral("The export stopped unexpectedly."));
    EXPECT_TRUE(request.ok()) << qPrintable(request.error().localizedDescription());
    auto job = std::make_unique<KLWorkerJob>(request.ok() ? *request : KLWorkerJobRequest {});
    job->setWorkerProgram(testsupport::programPath(QStringLiteral("PixmosaWorker")));
    return job;
}

// Reads the pixel in the middle of the frame, away from scaled edges. A frame that cannot be read
// gives 0, which is black as a colour and matches none of the three.
QRgb centreAt(platform::MovieReader &reader, double seconds)
{
    const auto frame = reader.frameAt(MediaTime::fromSeconds(seconds));
    EXPECT_TRUE(frame.ok()) << qPrintable(frame.error().localizedDescription());
    return frame ? frame->image().pixel(frame->size().width() / 2, frame->size().height() / 2) : 0;
}

} // namespace

TEST(KLMovieEncodingJob, MakesTheMovieItsSettingsDescribe)
{
    struct EncodingCase
    {
        const char *what;
        double start;
        double duration;
        QSize maximumSize;
        bool keepsSound;
        QString name;
        double expectedDuration;
        QSize expectedSize;
        QList<std::pair<double, QColor>> colours; // at times of the new movie
    };
    // The part begins at 0.5 s, so its times 0.2, 1.0 and 1.8 are 0.7, 1.5 and 2.3 in the
    // recording: red, green and blue. Its 96 × 64 pixels are fitted into 48 × 48 with their
    // proportions kept, which gives 48 × 32. In the second case a start and duration of 0 take the
    // whole recording, and an empty maximum size leaves the pixels as they are.
    const std::vector<EncodingCase> cases = {
        { "a part, smaller, with its sound", 0.5, 2.0, QSize(48, 48), true, QStringLiteral("part.mp4"), 2.0, QSize(48, 32), { { 0.2, kRed }, { 1.0, kGreen }, { 1.8, kBlue } } },
        { "the whole, without sound", 0, 0, {}, false, QStringLiteral("whole.mkv"), 3.0, QSize(96, 64), { { 0.5, kRed }, { 1.5, kGreen }, { 2.5, kBlue } } },
    };
    for (const EncodingCase &encoding : cases) {
        SCOPED_TRACE(encoding.what);
        JobFolder folder;
        KLMovieEncodingSettings settings;
        settings.source = colourClip(folder);
        settings.start = encoding.start;
        settings.duration = encoding.duration;
        settings.maximumSize = encoding.maximumSize;
        settings.keepsSound = encoding.keepsSound;
        const QString destination = folder.path(encoding.name);
        const auto job = encodingJob(settings, destination);
        const Outcome outcome = runToEnd(*job);

        ASSERT_EQ(outcome.state, KLJobState::Finished) << qPrintable(job->error().localizedDescription());
        EXPECT_EQ(outcome.endings, 1);
        EXPECT_GT(outcome.lastProgress, 0.9);
        QStringList expected { encoding.name, QStringLiteral("recording.mov") };
        // Sorted because the folder is listed by name: "part.mp4" comes before the recording,
        // "whole.mkv" after it. The listing includes hidden files, so a leftover temporary file
        // would show up as well.
        expected.sort();
        EXPECT_EQ(folder.entries(), expected);
        auto reader = platform::MediaEngine::shared().openMovie(destination);
        ASSERT_TRUE(reader.ok()) << qPrintable(reader.error().localizedDescription());
        const platform::MovieInfo &info = (*reader)->info();
        // A frame lasts 0.1 s, so the tolerance is one and a half frames.
        EXPECT_NEAR(info.duration.seconds(), encoding.expectedDuration, 0.15);
        EXPECT_EQ(info.pixelSize, encoding.expectedSize);
        EXPECT_EQ(info.videoCodecs, QStringList { QStringLiteral("H.264") });
        EXPECT_EQ(info.audioCodecs, encoding.keepsSound ? QStringList { QStringLiteral("AAC") } : QStringList());
        for (const auto &[seconds, colour] : encoding.colours)
            EXPECT_TRUE(pixelprobe::near(QColor(centreAt(**reader, seconds)), colour, 28)) << seconds << " s: " << qPrintable(QColor(centreAt(**reader, seconds)).name());
    }
}

// Cancels at random moments, by count of progress reports and in about half of the runs also by a
// timer. Each run must end once and leave either a whole movie or nothing beside the recording.
TEST(KLMovieEncodingJob, CancelledAtAnyMomentLeavesNoPartialOrTemporaryFile)
{
    JobFolder folder;
    KLMovieEncodingSettings settings;
    settings.source = colourClip(folder, 4, QSize(320, 240));
    const QString destination = folder.path(QStringLiteral("export.mp4"));

    const unsigned seed = std::random_device()();
    // Shown with a failure, the seed repeats the same choices, though not the pace of the encoder.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    int cancelled = 0;
    for (int run = 0; run < 16; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const auto job = encodingJob(settings, destination);
        // Reports are counted from 1, so a draw of 0 means no cancel from this side, and neither
        // does a number higher than the reports that come.
        const int cancelAtReport = int(random() % 30);
        const int cancelAfterMs = int(random() % 300);
        // The job is the timer's context object: when it is destroyed at the end of the run, a
        // timer still waiting is dropped and cannot reach the job through the captured reference.
        if (random() % 2)
            QTimer::singleShot(cancelAfterMs, job.get(), [&job] { job->cancel(); });
        const Outcome outcome = runToEnd(*job, [&](int reports) {
            if (reports == cancelAtReport)
                job->cancel();
        });

        EXPECT_EQ(outcome.endings, 1);
        // A cancel can come too late or not at all, so finishing is a proper end too, as long as
        // the movie can be opened and has its full length.
        if (outcome.state == KLJobState::Finished) {
            auto reader = platform::MediaEngine::shared().openMovie(destination);
            ASSERT_TRUE(reader.ok()) << "a finished movie is whole";
            EXPECT_NEAR((*reader)->info().duration.seconds(), 4.0, 0.15);
            // Removed so that the folder check below holds for both ends and the next run starts
            // with the recording alone.
            QFile::remove(destination);
        } else {
            EXPECT_EQ(outcome.state, KLJobState::Cancelled) << qPrintable(job->error().localizedDescription());
            ++cancelled;
        }
        EXPECT_EQ(folder.entries(), QStringList { QStringLiteral("recording.mov") });
    }
    // If all 16 runs had finished, the test would have shown nothing about cancelling.
    EXPECT_GT(cancelled, 0);
}

// SIGKILL cannot be caught, so the worker gets no chance to tidy up or to report an error. The
// failure and the clean folder have to come from the side that started it.
TEST(KLMovieEncodingJob, AnEncodingWhoseWorkerIsKilledFailsAndLeavesNoFile)
{
    JobFolder folder;
    KLMovieEncodingSettings settings;
    settings.source = colourClip(folder, 4, QSize(320, 240));
    const auto job = encodingJob(settings, folder.path(QStringLiteral("export.mp4")));
    // Children that were already there are noted, so that the one killed is a process started for
    // this job.
    const QList<pid_t> before = childProcesses();
    pid_t killed = 0;
    // The kill waits for a progress report, when the worker is already at work. The pid also
    // serves as a flag: once it is set, later reports kill nothing more.
    const Outcome outcome = runToEnd(*job, [&](int) {
        for (pid_t child : childProcesses()) {
            if (!before.contains(child) && !killed) {
                killed = child;
                ::kill(child, SIGKILL);
            }
        }
    });

    // Still 0 if no progress came or no new child was found; the checks below would then say
    // nothing about a killed worker.
    ASSERT_NE(killed, 0);
    EXPECT_EQ(outcome.state, KLJobState::Failed);
    EXPECT_EQ(outcome.endings, 1);
    EXPECT_EQ(job->error().code(), kKLJobStopped);
    // The sentence handed to jobRequest becomes the description that a user can read, while the
    // signal is named in the failure reason.
    EXPECT_EQ(job->error().localizedDescription(), QStringLiteral("The export stopped unexpectedly."));
    EXPECT_EQ(job->error().userInfo().value(platform::kLocalizedFailureReasonKey).toString(),
              QStringLiteral("Its worker process ended by signal 9 (Killed)."));
    EXPECT_EQ(folder.entries(), QStringList { QStringLiteral("recording.mov") });
}

// Covers three places where bad input is stopped: reading the argument, building the request, and
// running the job.
TEST(KLMovieEncodingJob, SettingsCrossAsJsonAndWhatIsNoSettingIsRefused)
{
    KLMovieEncodingSettings settings;
    settings.source = QStringLiteral("/home/someone/Recording.mov");
    settings.start = 1.5;
    settings.duration = 10;
    settings.maximumSize = QSize(1280, 720);
    settings.videoBitRate = 4'000'000;
    settings.keepsSound = false;
    settings.container = platform::MovieContainer::QuickTime;
    const auto read = KLMovieEncodingSettings::fromArgument(settings.toArgument());
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    EXPECT_EQ(*read, settings);

    // In turn: no JSON at all, an array in place of an object, an empty source, a negative start,
    // and a duration of 1e12 seconds. The duration of 0 in the fourth is no fault, as it stands
    // for the whole recording above.
    for (const char *refused : { "", "[]", "{\"source\":\"\"}", "{\"source\":\"a.mov\",\"start\":-1,\"duration\":0}",
                                 "{\"source\":\"a.mov\",\"start\":0,\"duration\":1e12}" }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(KLMovieEncodingSettings::fromArgument(QString::fromUtf8(refused)).ok());
    }
    // Refused while the request is built, so no job or worker comes into being.
    EXPECT_FALSE(KLMovieEncodingSettings::jobRequest(settings, QStringLiteral("/tmp/movie.avi"), {}).ok());

    JobFolder folder;
    settings.source = folder.path(QStringLiteral("missing.mov"));
    // A missing source does not stop the request or the start; it shows when the job runs. The
    // movie error's domain and code must reach the job unchanged, and no destination file may be
    // left.
    const auto job = encodingJob(settings, folder.path(QStringLiteral("export.mov")));
    const Outcome outcome = runToEnd(*job);
    EXPECT_EQ(outcome.state, KLJobState::Failed);
    EXPECT_EQ(job->error().domain(), platform::kMovieErrorDomain);
    EXPECT_EQ(job->error().code(), platform::kMovieFileNotFound);
    EXPECT_EQ(folder.entries(), QStringList());
}
