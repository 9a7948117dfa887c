/*
 * Answers questions about one opened movie and hands out its pictures and sound. The constructor
 * fills the track list, the first video track and the audio streams, and the other methods rely on
 * these to refuse a request for a kind of track the movie lacks. Single pictures and frame times
 * come from the shared input, while sequences and blocks of sound are opened anew from its path
 * with the same time budget. Failures come back as the error in the Result.
 */
#include "FfmpegMovieReader.h"

#include "CodecName.h"
#include "FfmpegAudioSampleSequence.h"
#include "FfmpegVideoFrameSequence.h"
#include "MovieErrors.h"
#include "MovieTracks.h"
#include "TrackDescription.h"

namespace platform::av {

FfmpegMovieReader::FfmpegMovieReader(std::unique_ptr<MovieInput> input, std::chrono::milliseconds timeBudget)
    : mInput(std::move(input)), mTimeBudget(timeBudget)
{
    readTracks();
}

Result<std::unique_ptr<MovieReader>> FfmpegMovieReader::open(const QString &path, std::chrono::milliseconds timeBudget)
{
    auto input = MovieInput::open(path, timeBudget);
    if (!input)
        return input.error();
    return std::unique_ptr<MovieReader>(new FfmpegMovieReader(std::move(input).value(), timeBudget));
}

void FfmpegMovieReader::readTracks()
{
    AVFormatContext &context = *mInput->context();
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        AVStream &stream = *context.streams[i];
        // An attached picture, such as cover art, is stored as a video stream; skipping it keeps
        // it out of the track count and from being taken for the movie's video.
        if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        ++mInfo.trackCount;
        const MediaTrack track = describeTrack(context, stream);
        mInfo.tracks.append(track);
        const AVCodecParameters &parameters = *stream.codecpar;
        if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
            mInfo.videoCodecs.append(codecName(parameters));
            // The first video stream serves all pictures; later ones are only listed in the info.
            if (!mVideo)
                mVideo.emplace(*mInput, stream);
        } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
            mInfo.audioCodecs.append(codecName(parameters));
            // The position in this list is the track number audioSamples() takes, not the stream's
            // index in the file. The streams belong to the input's context, so the pointers are
            // good only as long as mInput.
            mAudio.append(&stream);
        }
    }
    // An unknown duration is negative in FFmpeg (AV_NOPTS_VALUE) and leaves the info's default.
    if (context.duration > 0)
        mInfo.duration = MediaTime(context.duration, AV_TIME_BASE);
    if (!mVideo)
        return;
    mInfo.frameRate = mVideo->frameRate();
    mInfo.pixelSize = mVideo->pixelSize();
}

Result<VideoFrame> FfmpegMovieReader::frameAt(const MediaTime &time, const QSize &bounds)
{
    if (!mVideo)
        return movieError(kMovieNoVideo, mInput->path());
    mInput->startCall();
    // If opening fails, mDecoder stays null and the next call tries again.
    if (!mDecoder) {
        auto opened = VideoFrameDecoder::open(*mInput, mVideo->stream().index);
        if (!opened)
            return opened.error();
        mDecoder = std::move(opened).value();
    }
    const auto decodedFrame = mDecoder->frameAt(mVideo->timestampOf(time));
    if (!decodedFrame)
        return decodedFrame.error();
    return mVideo->fittedFrame(**decodedFrame, bounds);
}

Result<std::unique_ptr<VideoFrameSequence>> FfmpegMovieReader::framesFrom(const MediaTime &start, const QSize &size)
{
    if (!mVideo)
        return movieError(kMovieNoVideo, mInput->path());
    return FfmpegVideoFrameSequence::open(mInput->path(), mTimeBudget, start, size.isEmpty() ? mInfo.pixelSize : size);
}

Result<std::unique_ptr<AudioSampleSequence>> FfmpegMovieReader::soundFrom(const MediaTime &start, int sampleRate, int channels)
{
    if (mAudio.isEmpty())
        return movieError(kMovieNoAudio, mInput->path());
    return FfmpegAudioSampleSequence::open(mInput->path(), mTimeBudget, start, sampleRate, channels);
}

Result<VideoFrameTimes> FfmpegMovieReader::videoFrameTimes()
{
    if (!mVideo)
        return movieError(kMovieNoVideo, mInput->path());
    return MovieTracks::frameTimes(*mInput, mVideo->stream());
}

Result<std::vector<float>> FfmpegMovieReader::audioSamples(int track, const MediaTime &start, const MediaTime &length)
{
    if (track < 0 || track >= mAudio.size())
        return movieError(kMovieBadInput, mInput->path(), QStringLiteral("no audio track %1 of %2").arg(track).arg(mAudio.size()));
    const AVCodecParameters &parameters = *mAudio[track]->codecpar;
    const int rate = parameters.sample_rate;
    const int channels = parameters.ch_layout.nb_channels;
    auto sound = FfmpegAudioSampleSequence::open(mInput->path(), mTimeBudget, start, rate, channels, track);
    if (!sound)
        return sound.error();
    // Counts single floats, not moments: 2 s at 48000 Hz in stereo is 96000 * 2 = 192000. A length
    // of zero or less reads to the end.
    const size_t wanted = length.value() > 0 ? size_t(length.convertedTo(rate).value()) * size_t(channels) : SIZE_MAX;
    std::vector<float> samples;
    while (samples.size() < wanted) {
        Result<std::vector<float>> more = sound.value()->next();
        if (!more)
            return more.error();
        if (more->empty())
            break;
        samples.insert(samples.end(), more->begin(), more->end());
    }
    // The last block may overshoot, so the surplus is cut; the minimum keeps a short track from
    // being padded with zeros.
    samples.resize(std::min(samples.size(), wanted));
    return samples;
}

} // namespace platform::av
