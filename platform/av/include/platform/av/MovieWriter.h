#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"
#include "platform/av/Yuv420Frame.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>
#include <span>

namespace platform {

// How the pictures of a video track are compressed.
enum class VideoCodec {
    H264,
    Jpeg, // each picture on its own (Motion JPEG)
};

// Which colour matrix the pictures are converted by and marked with.
enum class ColourMatrix {
    BySize, // BT.709 from 720 lines up, BT.601 below, as players guess unmarked video
    Bt709,  // BT.709 whatever the size, as screens show sRGB
};

// libx264's speed preset when the settings name none: fast enough to keep up
// with a screen recording.
inline constexpr const char *kDefaultX264Preset = "veryfast";

// The video track of a movie to write: pictures of one size.
struct VideoTrackSettings
{
    QSize size;
    // The nominal frames per second; frames may come at any times.
    int framesPerSecond = 30;
    // The unit of the frames' times in the file, 1/timescale second.
    qint32 timescale = MediaTime::kDefaultTimescale;
    // Bits per second the encoder aims at; 0 leaves the quality to it.
    qint64 bitRate = 0;
    VideoCodec codec = VideoCodec::H264;
    // Whether pictures may be stored out of the order they are shown
    // (B-frames); without, each picture is written as soon as it is encoded.
    bool reordersFrames = true;
    // The longest time between key frames, in seconds, whatever the frames'
    // times; each key frame starts a fragment of a fragmented movie.
    double keyFrameInterval = 2.0;
    // The most frames between key frames, whatever their rate; 0 for no such limit.
    int maxKeyFrameFrames = 0;
    // libx264's speed preset ("ultrafast" … "veryslow"); empty for kDefaultX264Preset.
    QString preset;
    // The H.264 profile ("baseline", "main", "high") and level ("3.0",
    // "3.1"); empty leaves each to the encoder.
    QString profile;
    QString level;
    // H.264 on the graphics hardware (VA-API) where the machine has a device
    // for it, else libx264 as always, which the log says.
    bool prefersHardwareEncoder = false;
    // libx264 tuned for live pictures ("zerolatency"): each picture's packet
    // comes out as it goes in, at some cost in size.
    bool lowLatency = false;
    // Pictures come already coded in `codec` (an H.264 access unit in Annex B
    // form, its key frames with their parameter sets; a JPEG) and are written
    // as they are, through addCodedVideoFrame(); the rest of these settings
    // but the size and the timescale then do nothing.
    bool passesThrough = false;
    // Frames may be of any size and are scaled to `size`; otherwise every
    // frame is of `size`.
    bool scalesFrames = false;
    ColourMatrix colourMatrix = ColourMatrix::BySize;
    // The threads libx264 encodes on: 0 for as many as the machine has cores
    // (an export, which has the machine to itself), fewer where the capture
    // needs the other cores (a recording: 2).
    int encoderThreads = 0;
};

// The colours a video track's samples are written in.
struct TrackColours
{
    Rgb32ToYuv420::Matrix matrix = Rgb32ToYuv420::Matrix::Bt601;
    bool fullRange = false; // Motion JPEG's; H.264 is written in video range
};
TrackColours trackColoursOf(const VideoTrackSettings &settings);

// An audio track of a movie to write: AAC sound of interleaved samples.
struct AudioTrackSettings
{
    int sampleRate = 48000;
    int channels = 2;
    qint64 bitRate = 128000;
    // The track's name in the file; none when empty.
    QString title;
};

// The file format a movie is written in.
enum class MovieContainer {
    FromFileName, // the one the file's name ends in: ".mp4", ".mov", ".m4v" or ".mkv"
    Mp4,
    QuickTime,
    // MPEG-4 as players of portable devices read it (FFmpeg's "ipod" muxer).
    M4v,
    Matroska,
};

// What a movie file written by a media engine holds.
struct MovieSettings
{
    VideoTrackSettings video;
    std::optional<AudioTrackSettings> audio;
    // Audio tracks after the first (which `audio` is).
    QList<AudioTrackSettings> moreAudio;
    // An .mp4 or .mov file written in fragments, one from each key frame on
    // and none longer than half a second, the first on disk with the index
    // as soon as it is whole: a file cut off at any byte (a killed process,
    // a full disk) plays up to its last whole fragment, and finishing adds
    // the index without rewriting anything. Matroska files are written as they come anyway.
    // An .mp4 or .mov file not written in fragments gets its index in front
    // of the pictures and the sound when it is finished, so that it starts
    // playing before the whole file has come (a download, a web page).
    bool fragmented = false;
    // Named for a file whose name does not tell (a hidden file written in
    // place of the movie).
    MovieContainer container = MovieContainer::FromFileName;
    // The movie's own tags ("model", "location"), written into its header.
    QList<std::pair<QString, QString>> metadata;
};

// A movie file being written: video frames and audio samples are encoded as
// they come and interleaved in the file; finish() writes what the encoders
// still hold and closes the file. A writer let go without finish() leaves an
// unfinished file, which whoever asked for it removes (a fragmented one plays
// up to its last whole fragment).
//
// Each track is fed from one thread at a time; the video track and each audio
// track may be fed from different threads at once. finish() comes once
// nothing feeds the writer any more. A write the disk has no room for is
// kMovieDiskFull; after it nothing more is written.
class MovieWriter
{
public:
    virtual ~MovieWriter() = default;

    virtual const QString &path() const = 0;

    // Adds `frame` (of the track's size, unless frames are scaled) at its
    // start time, which must come after that of the frame before.
    virtual Error addVideoFrame(const VideoFrame &frame) = 0;
    // The same for a picture already in 4:2:0 (a decoder's), which goes to
    // the encoder without going through RGB. Its matrix and range are the
    // track's (trackColoursOf); it is copied, or scaled when the track scales
    // frames.
    virtual Error addVideoFrame(const Yuv420Frame &frame) = 0;
    // Adds a picture already coded, for a track that passes pictures through:
    // at `start`, lasting `duration`, which must come after the picture
    // before. The first must be a key frame.
    virtual Error addCodedVideoFrame(std::span<const uchar> bytes, const MediaTime &start, const MediaTime &duration,
                                     bool keyFrame)
        = 0;
    // Adds samples, interleaved by channel, to the first audio track,
    // following those added before.
    virtual Error addAudioSamples(std::span<const float> interleaved) = 0;
    // The same for the audio track `track` (0 the first).
    virtual Error addAudioSamples(int track, std::span<const float> interleaved);
    // Adds samples that start at `start` from the start of the movie: a gap
    // since those added before is filled with silence, and samples for times
    // already written are left out (differences within a few milliseconds
    // are taken as they come, so that jitter makes no clicks).
    virtual Error addAudioSamplesAt(int track, std::span<const float> interleaved, const MediaTime &start);
    virtual Error finish() = 0;

    // Tests: every movie file made from now on fails its writes with
    // kMovieDiskFull once it holds that many bytes; 0 lifts the limit.
    static void setWriteQuotaForTesting(qint64 bytes);
    static qint64 writeQuotaForTesting();
};

} // namespace platform
