/*
 * Encodes a part of a movie into a new file. openSource() fixes the part's start and length and
 * opens the streams, startMovie() shapes the writer after the first picture, and encodeFrames()
 * then moves pictures and sound across in step. The steps share the reader, the writer and the
 * count of sound written, so their order in run() matters. An error or a cancel request leaves
 * run() before the writer is finished.
 */
#include "shared/jobs/KLMovieEncodingJobKind.h"

#include "shared/jobs/KLJob.h"

#include "platform/foundation/ClassRegistry.h"

#include <cmath>

// The name must equal the kind that KLMovieEncodingSettings::jobRequest() asks for, or the worker
// answers with an unknown kind.
PLATFORM_REGISTER_CLASS(KLJobKind, KLMovieEncodingJobKind, "encodeMovie");

namespace {

// The source's size scaled down to fit the largest size, kept even as H.264
// pictures must be.
QSize encodedSize(QSize source, QSize largest)
{
    // An empty largest size keeps the factor at 1, and a smaller source is never enlarged. The
    // source's sides are divisors below, so openSource() turns away an empty source first.
    double factor = 1;
    if (!largest.isEmpty())
        factor = std::min({ 1.0, double(largest.width()) / source.width(), double(largest.height()) / source.height() });
    // Rounds down to an even side, but not below 2, so a very thin picture keeps some height. A
    // source of 1920 by 1081 within 960 by 960 has the factor 0.5 and becomes 960 by 540.
    const auto even = [factor](int side) { return std::max(2, int(std::floor(side * factor / 2)) * 2); };
    return QSize(even(source.width()), even(source.height()));
}

QString progressText(double done, double length)
{
    return QStringLiteral("%1 of %2 seconds").arg(done, 0, 'f', 1).arg(length, 0, 'f', 1);
}

} // namespace

platform::Error KLMovieEncodingJobKind::run(const QStringList &arguments, const QString &outputPath, KLJobContext &context)
{
    platform::Result<KLMovieEncodingSettings> settings = KLMovieEncodingSettings::fromArgument(arguments.value(0));
    if (!settings)
        return settings.error();
    mSettings = std::move(settings).value();
    if (platform::Error error = openSource(context.mediaEngine()))
        return error;
    // Read before the writer exists, because startMovie() takes the picture size and the timescale
    // from this picture.
    platform::Result<platform::VideoFrame> first = mFrames->next();
    if (!first)
        return first.error();
    if (first->isNull())
        return platform::Error::make(kKLJobErrorDomain, kKLJobFailed, QStringLiteral("The movie has no pictures from that time on."));
    if (platform::Error error = startMovie(context.mediaEngine(), *first, outputPath))
        return error;
    if (platform::Error error = encodeFrames(std::move(first).value(), context))
        return error;
    // The pictures may end before the part does; this writes the sound that is left up to the full
    // length.
    if (platform::Error error = addSoundUntil(mLength))
        return error;
    return mWriter->finish();
}

platform::Error KLMovieEncodingJobKind::openSource(platform::MediaEngine &engine)
{
    auto reader = engine.openMovie(mSettings.source);
    if (!reader)
        return reader.error();
    mReader = std::move(reader).value();
    const platform::MovieInfo &info = mReader->info();
    mStart = platform::MediaTime::fromSeconds(mSettings.start);
    // A duration of 0 means up to the movie's end.
    const double end = mSettings.duration > 0 ? mSettings.start + mSettings.duration : info.duration.seconds();
    // Start 10 and duration 30 in a movie of 25 seconds give min(40, 25) - 10 = 15 seconds. A
    // start at or past the end gives 0 or less, which the next check refuses.
    mLength = std::min(end, info.duration.seconds()) - mSettings.start;
    if (!info.hasVideo() || info.pixelSize.isEmpty() || mLength <= 0)
        return platform::Error::make(kKLJobErrorDomain, kKLJobFailed, QStringLiteral("The movie has no pictures from that time on."));
    auto frames = mReader->framesFrom(mStart, encodedSize(info.pixelSize, mSettings.maximumSize));
    if (!frames)
        return frames.error();
    mFrames = std::move(frames).value();
    // Left null when no sound is wanted or there is none; startMovie() and addSoundUntil() both go
    // by that.
    if (mSettings.keepsSound && info.hasAudio()) {
        auto sound = mReader->soundFrom(mStart, kSampleRate, kChannels);
        if (!sound)
            return sound.error();
        mSound = std::move(sound).value();
    }
    return {};
}

platform::Error KLMovieEncodingJobKind::startMovie(platform::MediaEngine &engine, const platform::VideoFrame &first, const QString &outputPath)
{
    platform::MovieSettings movie;
    movie.container = mSettings.container;
    movie.video.size = first.size();
    // Only the nominal rate is rounded, 23.976 to 24 for example; the pictures keep times taken
    // from the source.
    movie.video.framesPerSecond = std::clamp(int(std::lround(mReader->info().frameRate)), 1, 240);
    // The source's own units keep every picture's time as it was.
    const qint32 timescale = first.start().timescale();
    // Units coarser than the frame rate could not tell neighbouring pictures apart: a timescale of
    // 10 at 30 frames per second falls back to 90000.
    movie.video.timescale = timescale >= movie.video.framesPerSecond && timescale <= 1'000'000 ? timescale : 90000;
    movie.video.bitRate = mSettings.videoBitRate;
    if (mSound)
        movie.audio = platform::AudioTrackSettings { kSampleRate, kChannels, 128000, {} };
    auto writer = engine.createMovie(outputPath, movie);
    if (!writer)
        return writer.error();
    mWriter = std::move(writer).value();
    return {};
}

platform::MediaTime KLMovieEncodingJobKind::timeInPart(const platform::MediaTime &sourceTime) const
{
    const qint32 timescale = sourceTime.timescale();
    // The start is converted to the picture's units before subtracting: with a timescale of 600, a
    // start of 2 seconds is 1200, so a picture at 1500 lands at 300, half a second in. A picture
    // that begins before the start is put at 0.
    const qint64 offset = sourceTime.value() - mStart.convertedTo(timescale).value();
    return platform::MediaTime(std::max<qint64>(offset, 0), timescale);
}

platform::Error KLMovieEncodingJobKind::encodeFrames(platform::VideoFrame frame, KLJobContext &context)
{
    while (!frame.isNull() && timeInPart(frame.start()).seconds() < mLength) {
        if (context.isCancelled())
            return cancelledError();
        // Taken before setTimes() moves the picture to the part's clock; computing it from the
        // picture afterwards would subtract the start twice.
        const platform::MediaTime at = timeInPart(frame.start());
        frame.setTimes(at, frame.duration());
        if (platform::Error error = mWriter->addVideoFrame(frame))
            return error;
        // Sound follows each picture up to that picture's end, but not past the part, so both
        // tracks grow together.
        if (platform::Error error = addSoundUntil(std::min(at.seconds() + frame.duration().seconds(), mLength)))
            return error;
        context.reportProgress(at.seconds() / mLength, progressText(at.seconds(), mLength));
        platform::Result<platform::VideoFrame> next = mFrames->next();
        if (!next)
            return next.error();
        frame = std::move(next).value();
    }
    return {};
}

// The argument is a position in the part, not an amount: only what is missing up to it is written,
// and a position already reached writes nothing.
platform::Error KLMovieEncodingJobKind::addSoundUntil(double seconds)
{
    if (!mSound)
        return {};
    const qint64 wanted = std::llround(seconds * kSampleRate);
    while (mMomentsWritten < wanted) {
        if (mPendingSound.empty()) {
            platform::Result<std::vector<float>> piece = mSound->next();
            if (!piece)
                return piece.error();
            // The sound has run out; a sound track shorter than the pictures is no error.
            if (piece->empty())
                return {};
            mPendingSound = std::move(piece).value();
        }
        // A moment is one sample for each channel. With 900 moments written, 1000 wanted and 300
        // pending, 100 are written now and 200 wait for the next call.
        const qint64 moments = std::min<qint64>(wanted - mMomentsWritten, qint64(mPendingSound.size() / kChannels));
        const auto end = mPendingSound.begin() + ptrdiff_t(moments * kChannels);
        if (platform::Error error = mWriter->addAudioSamples(std::span<const float>(mPendingSound.data(), size_t(moments * kChannels))))
            return error;
        mPendingSound.erase(mPendingSound.begin(), end);
        mMomentsWritten += moments;
    }
    return {};
}
