// A recording of the library with its camera movie beside it, exported whole
// and as a marked range: the range is the whole export's picture at the same
// times of the movie, the screen behind and the camera in its corner.
#include "shared/export/KLExportRequest.h"

#include "DocumentTestSupport.h"
#include "MovieExportTestSupport.h"
#include "ReferenceDecoder.h"

#include "shared/capturedocuments/KLMovieDocument.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

using namespace documenttests;
using namespace exporttests;

namespace {

// Exports the movie, or a part of it when a range is given, and returns the error, which is empty
// on success. The recording is unedited, so encoding has to be asked for; otherwise the file would
// be copied and no camera drawn into it.
platform::Error exported(const std::shared_ptr<KLMovieDocument> &movie, const QString &path,
                         std::optional<platform::MediaTimeRange> range)
{
    auto request = std::make_shared<KLExportRequest>(movie, path, QStringLiteral("mp4"));
    request->setShouldExportNonEditedVideo(true);
    request->setVideoExportedFileType(QStringLiteral("mp4"));
    // Trimming is switched by the presence of the range; without one the empty range set next goes
    // with trimming off.
    request->setShouldTrim(range.has_value());
    request->setExportTimeRange(range.value_or(platform::MediaTimeRange()));
    platform::Error error;
    request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &failed) { error = failed; });
    return error;
}

} // namespace

TEST(KLExportRequestRange, ARangeOfARecordingWithItsCameraIsTheWholeExportsPicture)
{
    TestOrganizer organizer;
    const auto movie = libraryRecording(organizer, QStringLiteral("Rec"), {}, 3 * kClipRate, QSize(320, 240));
    testsupport::MovieClip camera;
    camera.size = { 160, 120 };
    camera.framesPerSecond = kClipRate;
    camera.frameCount = 3 * kClipRate;
    // Camera frames are numbered from 100, so a number read from the wrong part of the picture
    // cannot match the screen's.
    camera.paint = [](QImage &picture, int index) { testsupport::frameNumberBars()(picture, 100 + index); };
    const QString original = QFileInfo(movie->moviePath()).path();
    ASSERT_EQ(testsupport::writeMovieClip(original + QStringLiteral("/Webcam_Test Camera.mov"), camera), QString());

    const QString folder = testsupport::pathInHome(QStringLiteral("exports"));
    QDir().mkpath(folder);
    const QString whole = folder + QStringLiteral("/Whole.mp4");
    const QString range = folder + QStringLiteral("/Range.mp4");
    ASSERT_FALSE(exported(movie, whole, std::nullopt));
    // The range is a start and a length: from 1.0 s for 1.5 s, which is why the duration below is
    // 1.5 and not 0.5.
    ASSERT_FALSE(exported(movie, range, platform::MediaTimeRange { platform::MediaTime(10, 10), platform::MediaTime(15, 10) }));
    EXPECT_NEAR(referencedecoder::streamOf(range, QStringLiteral("video")).value("duration").toString().toDouble(), 1.5, 0.15);

    // The camera lies at the lower right, a third of the frame.
    const auto screenNumber = [](const QImage &frame) { return testsupport::frameNumberOf(frame.copy(0, 0, frame.width(), frame.height() / 3)); };
    // In a 320 × 240 frame the camera is read from a 106 × 80 piece at (213, 160), and the
    // screen's number from the top third, which the camera does not reach.
    const auto cameraNumber = [](const QImage &frame) {
        return testsupport::frameNumberOf(frame.copy(frame.width() * 2 / 3, frame.height() * 2 / 3, frame.width() / 3, frame.height() / 3));
    };
    // The times lie a little past a frame's start, so that rounding cannot move them to the
    // neighbouring frame. At ten frames a second, 0.02 in the range and 1.02 in the whole movie
    // both show recording frame 11.
    for (const double time : { 0.02, 0.52, 1.02, 1.32 }) {
        SCOPED_TRACE(time);
        const QImage ranged = referencedecoder::frameAt(range, time);
        const QImage full = referencedecoder::frameAt(whole, 1.0 + time);
        // The numbers are read from fractions of the frame, so the comparison needs equal sizes
        // first.
        ASSERT_EQ(ranged.size(), full.size());
        EXPECT_EQ(screenNumber(full), int(std::ceil((1.0 + time) * kClipRate))) << "ffmpeg shows the first frame at or after the time";
        EXPECT_EQ(cameraNumber(full), 100 + screenNumber(full));
        EXPECT_EQ(screenNumber(ranged), screenNumber(full));
        EXPECT_EQ(cameraNumber(ranged), cameraNumber(full));
    }
}
