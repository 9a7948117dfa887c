#include "FfmpegMovieReader.h"

#include "CodecName.h"
#include "FfmpegAudioSampleSequence.h"
#include "FfmpegVideoFrameSequence.h"
#include "MovieErrors.h"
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
        if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        ++mInfo.trackCount;
        const MediaTrack track = describeTrack(context, stream);
        mInfo.tracks.append(track);
        const AVCodecParameters &parameters = *stream.codecpar;
        if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
            mInfo.videoCodecs.append(codecName(parameters));
            if (!mVideo)
                mVideo.emplace(*mInput, stream);
        } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
            mInfo.audioCodecs.append(codecName(parameters));
            if (!mAudio)
                mAudio = &stream;
        }
    }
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
    if (!mAudio)
        return movieError(kMovieNoAudio, mInput->path());
    return FfmpegAudioSampleSequence::open(mInput->path(), mTimeBudget, start, sampleRate, channels);
}

} // namespace platform::av
