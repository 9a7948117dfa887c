#pragma once

#include "platform/av/AudioSampleSequence.h"
#include "platform/av/MediaTime.h"
#include "platform/av/MediaTrack.h"
#include "platform/av/VideoFrame.h"
#include "platform/av/VideoFrameSequence.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {

// When the frames of the first video track are shown, from the file's index
// (nothing is decoded): their start times from the start of the movie, in the
// order they are shown, and which of them are key frames.
struct VideoFrameTimes
{
    QList<MediaTime> starts;
    QList<MediaTime> keyFrameStarts;
    // Stored in the order they are shown: no frame refers to a later one
    // (no B-frames).
    bool storedInShownOrder = true;
};

// What a movie file holds, as its header and track list tell.
struct MovieInfo
{
    // The length of the movie, zero when the file does not tell.
    MediaTime duration;
    // The pixel size of the first video track as a player shows it: pixels
    // that are not square are stretched to square ones, and a track meant to
    // be turned by quarter turns is turned. Empty without a video track, and
    // for a track beyond the movie limits.
    QSize pixelSize;
    // The first video track's nominal frames per second, 0 without one.
    double frameRate = 0;
    // The codec names of the video tracks, then of the audio tracks, in the
    // order of the file: "H.264", "MPEG-2", "AAC", "IMA 4" for those codecs,
    // the file's four-character code or the codec's short name for others.
    QStringList videoCodecs;
    QStringList audioCodecs;
    // Every track of the file: video, audio, subtitles and data (cover
    // pictures do not count).
    int trackCount = 0;
    // Those tracks, in the file's order.
    QList<MediaTrack> tracks;

    bool hasVideo() const { return !videoCodecs.isEmpty(); }
    bool hasAudio() const { return !audioCodecs.isEmpty(); }
    // The audio tracks of `tracks`, in the file's order.
    QList<MediaTrack> audioTracks() const;
};

// A movie file opened for reading by a media engine: what it holds, and the
// frame of its first video track shown at a time. Failures are errors of
// kMovieErrorDomain, never a blank frame. Used from one thread at a time; it
// may be moved between threads.
class MovieReader
{
public:
    virtual ~MovieReader() = default;

    virtual const QString &path() const = 0;
    virtual const MovieInfo &info() const = 0;

    // The frame a player shows at `time` from the start (the last frame that
    // starts at or before it; the first for a time before the movie, the last
    // for one after it), turned as the track asks and with square pixels, at
    // the size info().pixelSize gives, or scaled keeping its aspect ratio to
    // the largest size that fits `bounds` when those are given. Its times are
    // counted from the start of the movie. The frame's buffer comes from the
    // reader's pool: give frames back (let them go) to keep memory flat.
    virtual Result<VideoFrame> frameAt(const MediaTime &time, const QSize &bounds = {}) = 0;

    // When the first video track's frames are shown.
    virtual Result<VideoFrameTimes> videoFrameTimes() = 0;
    // The sound of the audio track `track` (0 the first) from `start` on for
    // `length` (to its end when `length` is 0), decoded to float samples
    // interleaved by channel, at the track's rate.
    virtual Result<std::vector<float>> audioSamples(int track, const MediaTime &start, const MediaTime &length) = 0;
    // Every frame of the first video track from `start` on, in the order
    // they are shown, for work that takes them all (an encoding): the frame
    // shown at `start` first (as frameAt() gives it), then each later one,
    // turned and with square pixels as frameAt() gives them, scaled to `size`
    // (info().pixelSize when empty). Decodes forward without seeking again,
    // from a reading of the file of its own: frameAt() may be asked meanwhile.
    virtual Result<std::unique_ptr<VideoFrameSequence>> framesFrom(const MediaTime &start, const QSize &size = {}) = 0;
    // The sound of the first audio track from `start` on, as interleaved
    // float samples of `channels` at `sampleRate` (mixed or spread, and
    // resampled, as needed), from a reading of the file of its own;
    // kMovieNoAudio for a movie without sound.
    virtual Result<std::unique_ptr<AudioSampleSequence>> soundFrom(const MediaTime &start, int sampleRate, int channels) = 0;
};

} // namespace platform
