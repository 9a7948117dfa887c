/*
 * Writes short clips into the temporary home and compares what a MediaAsset tells of them with the
 * settings they were written from. The path goes through writtenClip() into the asset, which opens
 * the file at the first question put to it; tracks, duration and error then all answer from that
 * reading. The tests cover the tracks of a recording, turned and non-square pictures, and paths
 * that give no movie. Sound durations are compared with a tolerance, while picture times have to
 * match exactly.
 */
#include "platform/av/MediaAsset.h"
#include "platform/av/MovieError.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <gtest/gtest.h>

using platform::MediaAsset;
using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTrack;
using testsupport::MovieClip;
using testsupport::pathInHome;

namespace {

// A failed write is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The path is returned all the same, and the test goes on with it.
QString writtenClip(const QString &name, const MovieClip &clip)
{
    const QString path = pathInHome(name);
    const QString error = testsupport::writeMovieClip(path, clip);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    return path;
}

} // namespace

// A screen recording as the recorder writes one: its picture and two sound
// tracks, the microphone's and the computer's.
TEST(MediaAsset, DescribesEveryTrackOfARecording)
{
    MovieClip clip;
    clip.size = { 160, 96 };
    // 20 frames at 10 a second make the two seconds expected below, and each frame's duration a
    // tenth.
    clip.framesPerSecond = 10;
    clip.frameCount = 20;
    clip.audio = true;
    clip.audioTrackCount = 2;
    const MediaAsset asset(writtenClip(QStringLiteral("recording.mov"), clip));

    ASSERT_TRUE(asset.isReadable()) << qPrintable(asset.error().localizedDescription());
    const QList<MediaTrack> &tracks = asset.tracks();
    // The at() calls below need this list to be full, so the test stops here if it is not.
    ASSERT_EQ(tracks.size(), 3);
    const MediaTrack &video = tracks.at(0);
    EXPECT_EQ(video.kind, MediaKind::Video);
    EXPECT_EQ(video.codec, QStringLiteral("H.264"));
    EXPECT_EQ(video.naturalSize, QSize(160, 96));
    EXPECT_EQ(video.rotation, 0);
    EXPECT_TRUE(video.preferredTransform.isIdentity());
    EXPECT_DOUBLE_EQ(video.nominalFrameRate, 10.0);
    EXPECT_EQ(video.minFrameDuration, MediaTime(1, 10));
    EXPECT_EQ(video.start, MediaTime(0));
    EXPECT_EQ(video.duration, MediaTime(2, 1));

    const QList<MediaTrack> sound = asset.tracksWithKind(MediaKind::Audio);
    ASSERT_EQ(sound.size(), 2);
    for (const MediaTrack &track : sound) {
        EXPECT_EQ(track.codec, QStringLiteral("AAC"));
        EXPECT_EQ(track.channelCount, 1);
        EXPECT_EQ(track.sampleRate, 48000);
        // AAC packs sound in blocks of 1024 samples, about 21 ms at 48000 a second, so the track
        // need not end exactly at two seconds.
        EXPECT_NEAR(track.duration.seconds(), 2.0, 0.05);
        EXPECT_TRUE(track.naturalSize.isEmpty());
    }
    EXPECT_NE(sound.at(0).trackId, sound.at(1).trackId);
    EXPECT_NE(sound.at(0).trackId, video.trackId);
    EXPECT_NEAR(asset.duration().seconds(), 2.0, 0.05);
}

// The natural size is the pictures' with square pixels, unturned; the turn
// is the rotation and the transform that stands the natural rectangle
// upright at the origin.
TEST(MediaAsset, TurnsAndPixelShapesOfTheVideo)
{
    // The clip keeps its default size, which the rows with square pixels give as 64 × 48. In the
    // last row each pixel is twice as wide as high, so the natural width is 128, and the quarter
    // turn then makes it 48 × 128.
    struct Case
    {
        int rotation;
        QSize pixelAspect;
        QSize natural;
        QRectF upright;
    };
    const Case cases[] = {
        { 0, { 1, 1 }, { 64, 48 }, { 0, 0, 64, 48 } },
        { 90, { 1, 1 }, { 64, 48 }, { 0, 0, 48, 64 } },
        { 180, { 1, 1 }, { 64, 48 }, { 0, 0, 64, 48 } },
        { 270, { 1, 1 }, { 64, 48 }, { 0, 0, 48, 64 } },
        { 90, { 2, 1 }, { 128, 48 }, { 0, 0, 48, 128 } },
    };
    for (const Case &sample : cases) {
        MovieClip clip;
        clip.rotation = sample.rotation;
        clip.pixelAspect = sample.pixelAspect;
        clip.frameCount = 2;
        // Both rows with a turn of 90 use one file name. The second clip replaces the first, whose
        // asset is gone by then.
        const MediaAsset asset(writtenClip(QStringLiteral("turned-%1.mp4").arg(sample.rotation), clip));
        const QList<MediaTrack> video = asset.tracksWithKind(MediaKind::Video);
        ASSERT_EQ(video.size(), 1) << sample.rotation;
        EXPECT_EQ(video.at(0).rotation, sample.rotation);
        EXPECT_EQ(video.at(0).naturalSize, sample.natural) << sample.rotation;
        // Comparing the whole rectangle tests its position too. A bare quarter turn about the
        // origin would give the right size at negative coordinates.
        EXPECT_EQ(video.at(0).preferredTransform.mapRect(QRectF(QPointF(), QSizeF(sample.natural))), sample.upright)
            << sample.rotation;
    }
}

// Making an asset reads nothing; asking reads the file under the probe's
// rules, and what cannot be read has no tracks and says why.
TEST(MediaAsset, WhatCannotBeReadHasNoTracksAndAReason)
{
    const QString missing = pathInHome(QStringLiteral("later.mov"));
    // The asset is made before its file exists, and the clip is written only afterwards. Finding a
    // track shows that the constructor had not settled on an error.
    const MediaAsset early(missing);
    MovieClip clip;
    ASSERT_TRUE(testsupport::writeMovieClip(missing, clip).isEmpty());
    EXPECT_EQ(early.tracks().size(), 1) << "the file is read when first asked, not when the asset is made";

    // A folder with a movie's name: the suffix alone must not make it pass for a file.
    ASSERT_TRUE(QDir(testsupport::currentHome().path()).mkpath(QStringLiteral("folder.mov")));
    const struct
    {
        QString path;
        platform::MovieErrorCode code;
    } unreadable[] = {
        { pathInHome(QStringLiteral("none.mov")), platform::kMovieFileNotFound },
        { pathInHome(QStringLiteral("folder.mov")), platform::kMovieNotAFile },
        { QStringLiteral("http://example.com/movie.mov"), platform::kMovieNotAFile },
    };
    for (const auto &sample : unreadable) {
        const MediaAsset asset(sample.path);
        EXPECT_FALSE(asset.isReadable()) << qPrintable(sample.path);
        EXPECT_TRUE(asset.tracks().isEmpty());
        // After a failure the duration is zero rather than undefined, so callers can read it
        // without asking isReadable() first.
        EXPECT_EQ(asset.duration(), MediaTime(0));
        EXPECT_EQ(asset.error().code(), sample.code) << qPrintable(sample.path);
    }
}
