#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

#include <QSize>
#include <QString>

#include <optional>
#include <span>

namespace platform {

// The video track of a movie to write: H.264 pictures of one size.
struct VideoTrackSettings
{
    QSize size;
    // The nominal frames per second; frames may come at any times.
    int framesPerSecond = 30;
    // The unit of the frames' times in the file, 1/timescale second.
    qint32 timescale = MediaTime::kDefaultTimescale;
    // Bits per second the encoder aims at; 0 leaves the quality to it.
    qint64 bitRate = 0;
};

// The audio track of a movie to write: AAC sound of interleaved samples.
struct AudioTrackSettings
{
    int sampleRate = 48000;
    int channels = 2;
    qint64 bitRate = 128000;
};

// The file format a movie is written in.
enum class MovieContainer {
    FromFileName, // the one the file's name ends in: ".mp4", ".mov" or ".mkv"
    Mp4,
    QuickTime,
    Matroska,
};

// What a movie file written by a media engine holds.
struct MovieSettings
{
    VideoTrackSettings video;
    std::optional<AudioTrackSettings> audio;
    // Named for a file whose name does not tell (a hidden file written in
    // place of the movie).
    MovieContainer container = MovieContainer::FromFileName;
};

// A movie file being written: video frames and audio samples are encoded as
// they come and interleaved in the file; finish() writes what the encoders
// still hold and closes the file. A writer let go without finish() leaves an
// unfinished file, which whoever asked for it removes. Used from one thread
// at a time.
class MovieWriter
{
public:
    virtual ~MovieWriter() = default;

    virtual const QString &path() const = 0;

    // Adds `frame` (of the track's size) at its start time, which must come
    // after that of the frame before.
    virtual Error addVideoFrame(const VideoFrame &frame) = 0;
    // Adds samples, interleaved by channel, following those added before.
    virtual Error addAudioSamples(std::span<const float> interleaved) = 0;
    virtual Error finish() = 0;
};

} // namespace platform
