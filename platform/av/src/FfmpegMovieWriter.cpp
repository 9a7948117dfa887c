#include "FfmpegMovieWriter.h"

#include "Encoders.h"
#include "MovieErrors.h"
#include "MovieInput.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace platform::av {

namespace {

// The container the settings name, or the file's name asks for.
const char *containerFor(const QString &path, MovieContainer container)
{
    switch (container) {
    case MovieContainer::Mp4: return "mp4";
    case MovieContainer::QuickTime: return "mov";
    case MovieContainer::M4v: return "ipod";
    case MovieContainer::Matroska: return "matroska";
    case MovieContainer::FromFileName: break;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4"))
        return "mp4";
    if (suffix == QLatin1String("mov"))
        return "mov";
    if (suffix == QLatin1String("m4v"))
        return "ipod";
    if (suffix == QLatin1String("mkv"))
        return "matroska";
    return nullptr;
}

// A packet waits in the muxer for the other tracks' at most this long (a
// track whose sound stalls for a while holds up no more), so that a movie
// cut off loses little more than its last fragment.
constexpr int64_t kLongestInterleaving = AV_TIME_BASE * 3 / 10;

// The longest fragment of a fragmented movie (a key frame starts one too):
// with the encoder's look-ahead and the interleaving, the first is on disk
// within a second of the first picture.
constexpr int64_t kLongestFragment = AV_TIME_BASE / 2;

// The muxer's last pass reads the file back through these to move its index
// to the front; it opens nothing else.
int openFileAgain(AVFormatContext *output, AVIOContext **reader, const char *, int flags, AVDictionary **)
{
    if (flags & AVIO_FLAG_WRITE)
        return AVERROR(EPERM);
    return static_cast<const MovieOutputFile *>(output->opaque)->openReader(reader);
}

int closeFileAgain(AVFormatContext *, AVIOContext *reader)
{
    MovieOutputFile::closeReader(reader);
    return 0;
}

} // namespace

FfmpegMovieWriter::FfmpegMovieWriter(QString path, MovieSettings settings)
    : mPath(std::move(path)), mSettings(std::move(settings))
{
}

FfmpegMovieWriter::~FfmpegMovieWriter() = default;

Result<std::unique_ptr<MovieWriter>> FfmpegMovieWriter::create(const QString &path, const MovieSettings &settings)
{
    if (isUrl(path))
        return movieError(kMovieNotAFile, path, QStringLiteral("a URL names no file on disk"));
    std::unique_ptr<FfmpegMovieWriter> writer(new FfmpegMovieWriter(QFileInfo(path).absoluteFilePath(), settings));
    if (Error error = writer->start())
        return error;
    return std::unique_ptr<MovieWriter>(std::move(writer));
}

Error FfmpegMovieWriter::failure(MovieErrorCode code, const QString &what, int error) const
{
    return movieError(code, mPath, QStringLiteral("%1: %2").arg(what, avErrorText(error)));
}

Error FfmpegMovieWriter::refusal(const QString &what) const
{
    return movieError(kMovieBadInput, mPath, what);
}

Error FfmpegMovieWriter::start()
{
    if (Error error = openContainer())
        return error;
    if (Error error = addTracks())
        return error;
    return writeHeader();
}

Error FfmpegMovieWriter::openContainer()
{
    const char *container = containerFor(mPath, mSettings.container);
    if (!container)
        return refusal(QStringLiteral("a movie is written as .mp4, .mov or .mkv"));
    AVFormatContext *output = nullptr;
    const int result = avformat_alloc_output_context2(&output, nullptr, container, nullptr);
    if (result < 0 || !output)
        return movieError(kMovieEncoderMissing, mPath, QStringLiteral("the container %1 is not installed").arg(QLatin1String(container)));
    mOutput.reset(output);
    return {};
}

Error FfmpegMovieWriter::addStream(const AVCodecContext &encoder, const QString &title, AVStream *&stream)
{
    stream = avformat_new_stream(mOutput.get(), nullptr);
    if (!stream)
        return failure(kMovieNotWritable, QStringLiteral("cannot add a track"), AVERROR(ENOMEM));
    if (const int result = avcodec_parameters_from_context(stream->codecpar, &encoder); result < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot add a track"), result);
    stream->time_base = encoder.time_base;
    if (!title.isEmpty()) {
        const QByteArray name = title.toUtf8();
        av_dict_set(&stream->metadata, "title", name.constData(), 0);
        av_dict_set(&stream->metadata, "handler_name", name.constData(), 0);
    }
    return {};
}

bool FfmpegMovieWriter::isFragmented() const
{
    return mSettings.fragmented && QFileInfo(mPath).suffix().toLower() != QLatin1String("mkv");
}

Error FfmpegMovieWriter::addVideoTrack(bool globalHeader)
{
    Result<std::unique_ptr<VideoTrackEncoder>> video = VideoTrackEncoder::open(mSettings.video, globalHeader, mPath);
    if (!video)
        return video.error();
    mVideo = std::move(video).value();
    AVStream *videoStream = nullptr;
    if (Error error = addStream(mVideo->context(), {}, videoStream))
        return error;
    mHeldVideo.reset(av_packet_alloc());
    if (!mHeldVideo)
        return failure(kMovieNotWritable, QStringLiteral("no memory"), AVERROR(ENOMEM));
    mVideoStream = videoStream;
    mVideo->setSink([this](AVPacket &packet) { return writeVideo(packet); });
    return {};
}

// A coded picture goes into the movie once the next one has come, lasting
// until it (the last one as long as the encoder says): the muxer starts each
// fragment's first picture where the last one of the fragment before ends,
// so a picture lasting longer than the time to the next (pictures that come
// faster than the rate, a burst after a stall) would put the next
// fragment's first picture on or past the one after it.
Error FfmpegMovieWriter::writeVideo(AVPacket &packet)
{
    Error error;
    if (mHoldsVideo) {
        if (packet.dts != AV_NOPTS_VALUE && mHeldVideo->dts != AV_NOPTS_VALUE && packet.dts > mHeldVideo->dts)
            mHeldVideo->duration = packet.dts - mHeldVideo->dts;
        error = writeHeldVideo();
    }
    av_packet_move_ref(mHeldVideo.get(), &packet);
    mHoldsVideo = true;
    return error;
}

Error FfmpegMovieWriter::writeHeldVideo()
{
    if (!mHoldsVideo)
        return {};
    mHoldsVideo = false;
    Error error = write(*mHeldVideo, mVideoStream, mVideo->context().time_base);
    av_packet_unref(mHeldVideo.get());
    return error;
}

// A track for pictures coded elsewhere. Its parameter sets come with the
// first key frame, from which the muxer makes the track's header: the index
// of a fragmented movie goes out only with the first fragment.
Error FfmpegMovieWriter::addPassedThroughVideoTrack()
{
    const VideoTrackSettings &video = mSettings.video;
    if (video.size.isEmpty())
        return refusal(QStringLiteral("a video track without a size"));
    mPassedThrough = avformat_new_stream(mOutput.get(), nullptr);
    if (!mPassedThrough)
        return failure(kMovieNotWritable, QStringLiteral("cannot add a track"), AVERROR(ENOMEM));
    AVCodecParameters &parameters = *mPassedThrough->codecpar;
    parameters.codec_type = AVMEDIA_TYPE_VIDEO;
    parameters.codec_id = video.codec == VideoCodec::Jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_H264;
    parameters.width = video.size.width();
    parameters.height = video.size.height();
    mPassedThrough->time_base = AVRational { 1, video.timescale };
    return {};
}

Error FfmpegMovieWriter::addTracks()
{
    const bool globalHeader = mOutput->oformat->flags & AVFMT_GLOBALHEADER;
    if (Error error = mSettings.video.passesThrough ? addPassedThroughVideoTrack() : addVideoTrack(globalHeader))
        return error;

    QList<AudioTrackSettings> audio = mSettings.moreAudio;
    if (mSettings.audio)
        audio.prepend(*mSettings.audio);
    else if (!audio.isEmpty())
        return refusal(QStringLiteral("more audio tracks without a first one"));
    for (const AudioTrackSettings &settings : std::as_const(audio)) {
        Result<std::unique_ptr<AudioTrackEncoder>> track = AudioTrackEncoder::open(settings, globalHeader, isFragmented(), mPath);
        if (!track)
            return track.error();
        AVStream *stream = nullptr;
        if (Error error = addStream((*track)->context(), settings.title, stream))
            return error;
        AudioTrackEncoder *encoder = track->get();
        encoder->setSink([this, stream, encoder](AVPacket &packet) { return write(packet, stream, encoder->context().time_base); });
        mAudio.push_back(std::move(track).value());
    }
    return {};
}

Error FfmpegMovieWriter::writeHeader()
{
    const bool fragmented = isFragmented();
    Result<std::unique_ptr<MovieOutputFile>> file = MovieOutputFile::create(mPath, fragmented);
    if (!file)
        return file.error();
    mFile = std::move(file).value();
    mOutput->pb = mFile->context();
    mOutput->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary *options = nullptr;
    if (fragmented) {
        // The index goes out with the first fragment, holding where each
        // track starts: without it a reader starts every track with its
        // first decoded picture, and pictures stored ahead of those shown
        // (B-frames) would be shown that much late.
        av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+delay_moov+default_base_moof", 0);
        av_dict_set_int(&options, "frag_duration", kLongestFragment, 0);
        mOutput->max_interleave_delta = kLongestInterleaving;
        // A track whose first packet starts before 0 (B-frames) moves every
        // track by as much, so that they stay in step.
        mOutput->avoid_negative_ts = AVFMT_AVOID_NEG_TS_MAKE_NON_NEGATIVE;
    } else if (std::strcmp(mOutput->oformat->name, "matroska") != 0) {
        // The index ("moov") in front of the pictures and the sound, so that
        // a player or a browser can start before it has the whole file.
        av_dict_set(&options, "movflags", "+faststart", 0);
        mOutput->opaque = mFile.get();
        mOutput->io_open = &openFileAgain;
        mOutput->io_close2 = &closeFileAgain;
    }
    for (const auto &[key, value] : mSettings.metadata)
        av_dict_set(&mOutput->metadata, key.toUtf8().constData(), value.toUtf8().constData(), 0);
    if (!mSettings.metadata.isEmpty() && std::strcmp(mOutput->oformat->name, "matroska") != 0)
        av_dict_set(&options, "movflags", "+use_metadata_tags", AV_DICT_APPEND);
    const int result = avformat_write_header(mOutput.get(), &options);
    av_dict_free(&options);
    if (result < 0)
        return mFile->failure() ? mFile->failure() : failure(kMovieNotWritable, QStringLiteral("cannot start the movie"), result);
    mHeaderEnd = avio_tell(mOutput->pb);
    return {};
}

// The muxer puts out the index of a fragmented movie in place of its first
// fragment, whose samples it keeps for the next, and only once every track
// has some (a sound server may take a second or two to deliver the first
// sound). Once the pictures span a fragment's length, or the index is out,
// both go out at once, so that a movie cut off early keeps its first
// fragment; a sound track that comes later starts in a later fragment.
int FfmpegMovieWriter::writeFirstFragment(const AVStream &stream, int64_t dts)
{
    if (mFirstFragmentWritten || !isFragmented())
        return 0;
    const bool indexWritten = avio_tell(mOutput->pb) > mHeaderEnd;
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && dts != AV_NOPTS_VALUE && mFirstVideoDts == AV_NOPTS_VALUE)
        mFirstVideoDts = dts;
    const bool fragmentLong = stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && dts != AV_NOPTS_VALUE
        && av_rescale_q(dts - mFirstVideoDts, stream.time_base, AV_TIME_BASE_Q) >= kLongestFragment;
    if (!indexWritten && !fragmentLong)
        return 0;
    mFirstFragmentWritten = true;
    const int index = indexWritten ? 0 : av_write_frame(mOutput.get(), nullptr);
    return index < 0 ? index : av_write_frame(mOutput.get(), nullptr);
}

Error FfmpegMovieWriter::write(AVPacket &packet, AVStream *stream, AVRational encoderBase)
{
    const std::lock_guard lock(mMuxing);
    if (mFile->failure())
        return mFile->failure();
    av_packet_rescale_ts(&packet, encoderBase, stream->time_base);
    packet.stream_index = stream->index;
    const int64_t dts = packet.dts;
    int result = av_interleaved_write_frame(mOutput.get(), &packet);
    if (result >= 0)
        result = writeFirstFragment(*stream, dts);
    if (mFile->failure())
        return mFile->failure();
    if (result < 0)
        return failure(kMovieNotWritable, QStringLiteral("cannot write to the movie"), result);
    return {};
}

Error FfmpegMovieWriter::mayAdd() const
{
    return mFinished ? refusal(QStringLiteral("the movie is finished")) : Error();
}

Error FfmpegMovieWriter::addVideoFrame(const VideoFrame &frame)
{
    if (Error error = mayAdd())
        return error;
    return mVideo ? mVideo->add(frame) : refusal(QStringLiteral("a picture to code for a track of coded pictures"));
}

Error FfmpegMovieWriter::addVideoFrame(const Yuv420Frame &frame)
{
    if (Error error = mayAdd())
        return error;
    return mVideo ? mVideo->add(frame) : refusal(QStringLiteral("a picture to code for a track of coded pictures"));
}

Error FfmpegMovieWriter::addCodedVideoFrame(std::span<const uchar> bytes, const MediaTime &start,
                                            const MediaTime &duration, bool keyFrame)
{
    if (Error error = mayAdd())
        return error;
    if (!mPassedThrough)
        return refusal(QStringLiteral("a coded picture for a track that codes its pictures"));
    const qint32 timescale = mSettings.video.timescale;
    const int64_t time = start.convertedTo(timescale).value();
    if (bytes.empty() || time < mNextCoded || (mNextCoded == INT64_MIN && !keyFrame))
        return refusal(QStringLiteral("a coded picture at %1 s that is empty, not after the one before or "
                                      "starts the track without being a key frame")
                           .arg(start.seconds()));
    PacketPointer packet(av_packet_alloc());
    if (!packet || av_new_packet(packet.get(), int(bytes.size())) < 0)
        return failure(kMovieNotWritable, QStringLiteral("no memory"), AVERROR(ENOMEM));
    std::copy(bytes.begin(), bytes.end(), packet->data);
    packet->pts = packet->dts = time;
    packet->duration = std::max<int64_t>(1, duration.convertedTo(timescale).value());
    if (keyFrame)
        packet->flags |= AV_PKT_FLAG_KEY;
    mNextCoded = time + 1;
    return write(*packet, mPassedThrough, AVRational { 1, timescale });
}

Result<AudioTrackEncoder *> FfmpegMovieWriter::audioTrack(int track)
{
    if (Error error = mayAdd())
        return error;
    if (mAudio.empty())
        return refusal(QStringLiteral("sound for a movie without an audio track"));
    if (track < 0 || size_t(track) >= mAudio.size())
        return refusal(QStringLiteral("sound for audio track %1 of %2").arg(track).arg(mAudio.size()));
    return mAudio[size_t(track)].get();
}

Error FfmpegMovieWriter::addAudioSamples(std::span<const float> interleaved)
{
    return addAudioSamples(0, interleaved);
}

Error FfmpegMovieWriter::addAudioSamples(int track, std::span<const float> interleaved)
{
    const Result<AudioTrackEncoder *> encoder = audioTrack(track);
    return encoder ? (*encoder)->add(interleaved) : encoder.error();
}

Error FfmpegMovieWriter::addAudioSamplesAt(int track, std::span<const float> interleaved, const MediaTime &start)
{
    const Result<AudioTrackEncoder *> encoder = audioTrack(track);
    return encoder ? (*encoder)->addAt(interleaved, start) : encoder.error();
}

Error FfmpegMovieWriter::finish()
{
    if (mFinished.exchange(true))
        return refusal(QStringLiteral("the movie is finished"));
    Error failed = mVideo ? mVideo->flush() : Error();
    if (Error error = writeHeldVideo(); error && !failed)
        failed = error;
    for (const std::unique_ptr<AudioTrackEncoder> &track : mAudio)
        if (Error error = track->flush(); error && !failed)
            failed = error;
    if (!mFile->failure()) {
        const std::lock_guard lock(mMuxing);
        if (const int result = av_write_trailer(mOutput.get()); result < 0 && !failed)
            failed = failure(kMovieNotWritable, QStringLiteral("cannot finish the movie"), result);
    }
    const Error closed = mFile->close();
    // A full disk says more than what failed because of it.
    return closed ? closed : failed;
}

} // namespace platform::av
