/*
 * Opens a movie file for reading with FFmpeg and finds tracks and positions in it. The path is
 * checked first, then the file is opened, its format told from its content and compared with the
 * accepted ones, and only then is the demuxer started. A deadline set by startCall() is polled by
 * FFmpeg through interrupted(), and failure() uses the same deadline to tell a timeout from other
 * errors.
 */
#include "MovieInput.h"

#include "MovieErrors.h"

#include <QFileInfo>
#include <QRegularExpression>

extern "C" {
#include <libavutil/avstring.h>
}

namespace platform::av {

namespace {

// Self-contained movie containers, and the sound files a movie's music is
// taken from (MP3, WAV, raw AAC). The formats left out either open further
// files or streams (playlists, concatenation lists, image sequences) or hold
// no movie (image formats).
constexpr const char *kMovieFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpeg,mpegts,mp3,wav,aac";
constexpr const char *kProtocols = "file";

// Who may be opened: a path that names a readable regular file.
Error checkPath(const QString &path)
{
    // Asked before the disk is, so that a URL gets its own reason and not “does not exist”.
    if (isUrl(path))
        return movieError(kMovieNotAFile, path, QStringLiteral("a URL names no file on disk"));
    const QFileInfo info(path);
    if (!info.exists())
        return movieError(kMovieFileNotFound, path);
    if (!info.isFile())
        return movieError(kMovieNotAFile, path, QStringLiteral("not a regular file"));
    if (!info.isReadable())
        return movieError(kMovieFileNotReadable, path, QStringLiteral("no permission to read it"));
    return {};
}

// The options that keep every open, the file's own and any a demuxer makes,
// to local files in the movie formats.
AVDictionary *restrictedOptions()
{
    AVDictionary *options = nullptr;
    // The list holds for whatever the demuxer opens by itself as well, not just for the first
    // open.
    av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
    av_dict_set(&options, "format_whitelist", kMovieFormats, 0);
    return options;
}

} // namespace

bool isUrl(const QString &path)
{
    // At least two characters must stand before the colon: “C:/a.mov” is no URL, but “file:a.mov”
    // is, and so is a file named “take:1.mov”.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(path).hasMatch();
}

MovieInput::MovieInput(QString path, std::chrono::milliseconds timeBudget)
    : mPath(std::move(path)), mTimeBudget(timeBudget)
{
    // Opening counts against the budget too, so the deadline has to be set before openFile() runs.
    startCall();
}

Result<std::unique_ptr<MovieInput>> MovieInput::open(const QString &path, std::chrono::milliseconds timeBudget)
{
    if (Error error = checkPath(path))
        return error;
    std::unique_ptr<MovieInput> input(new MovieInput(QFileInfo(path).absoluteFilePath(), timeBudget));
    if (Error error = input->openFile())
        return error;
    return input;
}

Error MovieInput::openFile()
{
    // The prefix settles the protocol, so that a colon in the path is not read as the end of
    // another one.
    const QByteArray url = "file:" + mPath.toUtf8();
    // FFmpeg keeps this pointer for later reads, so the object must stay where it is: it is made
    // on the heap and cannot be copied.
    const AVIOInterruptCB interrupt { &MovieInput::interrupted, this };

    AVDictionary *ioOptions = restrictedOptions();
    AVIOContext *io = nullptr;
    int result = avio_open2(&io, url.constData(), AVIO_FLAG_READ, &interrupt, &ioOptions);
    // FFmpeg takes out the options it used and leaves the rest in the dictionary, which is still
    // ours to free.
    av_dict_free(&ioOptions);
    if (result < 0)
        return failure(kMovieFileNotReadable, result);
    // Owned from here on, so the early returns below close the file.
    mIO.reset(io);

    const AVInputFormat *format = nullptr;
    // Told no file name, FFmpeg goes by what the file holds, never by its extension alone.
    result = av_probe_input_buffer2(mIO.get(), &format, "", nullptr, 0, 0);
    // Content that fits no format, or ends too soon, means no movie; other errors come from the
    // reading itself.
    if (result < 0)
        return failure(result == AVERROR_INVALIDDATA || result == AVERROR_EOF ? kMovieNotAMovie : kMovieFileNotReadable,
                       result);
    // The probe knows nothing of the whitelist, so its answer is compared here. A demuxer's name
    // can itself be a list, such as “matroska,webm”; one common entry is enough.
    if (av_match_list(kMovieFormats, format->name, ',') <= 0)
        return movieError(kMovieNotAMovie, mPath, QStringLiteral("a file of the format %1").arg(QLatin1String(format->name)));

    AVFormatContext *context = avformat_alloc_context();
    if (!context)
        return failure(kMovieFileNotReadable, AVERROR(ENOMEM));
    context->pb = mIO.get();
    // Tells FFmpeg that the I/O context is not its own, so closing the format context leaves it to
    // mIO.
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->interrupt_callback = interrupt;
    AVDictionary *openOptions = restrictedOptions();
    result = avformat_open_input(&context, url.constData(), format, &openOptions); // frees the context on failure
    av_dict_free(&openOptions);
    if (result < 0)
        return failure(kMovieDamaged, result);
    // Handed over only after success, since a failed open has already freed the context.
    mContext.reset(context);

    result = avformat_find_stream_info(context, nullptr);
    if (result < 0)
        return failure(kMovieDamaged, result);
    return {};
}

int64_t MovieInput::startIn(const AVStream &stream) const
{
    const int64_t start = mContext->start_time;
    // The container's start is in microseconds: 500000 becomes 45000 in a time base of 1/90000. An
    // unknown start counts as zero.
    return av_rescale_q(start == AV_NOPTS_VALUE ? 0 : start, AV_TIME_BASE_Q, stream.time_base);
}

AVStream *MovieInput::track(AVMediaType kind, int index) const
{
    for (unsigned i = 0; i < mContext->nb_streams; ++i) {
        AVStream *stream = mContext->streams[i];
        // Cover pictures are stored as video streams, hence the disposition test. The countdown
        // comes last, so only streams that pass the other tests use up `index`: with 1, the first
        // match is skipped and the second returned.
        if (stream->codecpar->codec_type == kind && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) && index-- == 0)
            return stream;
    }
    return nullptr;
}

AVStream *MovieInput::trackWithId(int trackId, AVMediaType kind) const
{
    for (unsigned i = 0; i < mContext->nb_streams; ++i) {
        AVStream *stream = mContext->streams[i];
        if (stream->id == trackId && stream->codecpar->codec_type == kind && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return stream;
    }
    return nullptr;
}

Error MovieInput::seekBefore(const AVStream &stream, int64_t timestamp)
{
    // The timestamp is both target and upper limit, so the seek cannot land after it.
    if (avformat_seek_file(mContext.get(), stream.index, INT64_MIN, timestamp, timestamp, 0) >= 0)
        return {};
    // Falls back to byte 0 of the file, which needs no index or time stamps.
    const int result = avformat_seek_file(mContext.get(), -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE);
    return result >= 0 ? Error() : failure(kMovieDamaged, result);
}

void MovieInput::startCall()
{
    // The steady clock does not jump when the system's time is changed.
    mDeadline = std::chrono::steady_clock::now() + mTimeBudget;
}

bool MovieInput::timedOut() const
{
    return std::chrono::steady_clock::now() >= mDeadline;
}

int MovieInput::interrupted(void *input)
{
    // FFmpeg asks this while it waits for I/O, and gives up on a nonzero answer.
    return static_cast<const MovieInput *>(input)->timedOut() ? 1 : 0;
}

Error MovieInput::failure(MovieErrorCode code, int error) const
{
    // An interrupted read comes back as an error like others, so the clock decides: whatever fails
    // after the deadline is reported as a timeout.
    if (timedOut())
        return movieError(kMovieTimedOut, mPath, avErrorText(error));
    return movieError(code, mPath, avErrorText(error));
}

} // namespace platform::av
