/*
 * Renders a time range of an item into a movie file. run() writes to a partial file and renames it
 * to the destination only after everything succeeded. In render() the calling thread asks for the
 * frames in order and pushes them as futures into a channel, while a second thread takes them out,
 * waits for each and writes it with its sound. Both loops watch mCancelled, and an error on either
 * side ends the other through the channel.
 */
#include "platform/av/RenderSession.h"

#include "FrameChannel.h"
#include "MovieErrors.h"
#include "PartialMovieFile.h"
#include "Yuv420Scaler.h"

#include "platform/av/CompositionAudioReader.h"
#include "platform/av/CompositionReader.h"
#include "platform/av/CompositionRequestQueue.h"
#include "platform/av/MediaEngine.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The name counts only when no container was asked for; "clip.MOV" gives QuickTime, and a name
// with an unknown suffix or none gives Mp4.
MovieContainer containerNamedBy(const QString &path, MovieContainer asked)
{
    if (asked != MovieContainer::FromFileName)
        return asked;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mov"))
        return MovieContainer::QuickTime;
    if (suffix == QLatin1String("m4v"))
        return MovieContainer::M4v;
    if (suffix == QLatin1String("mkv"))
        return MovieContainer::Matroska;
    return MovieContainer::Mp4;
}

// The picture at `size` in RGB32.
QImage pictureAt(const QImage &picture, QSize size)
{
    // The conversion to 4:2:0 reads 32-bit RGB pixels, so other formats are converted first. A
    // picture that already fits is returned as it is, sharing its pixels.
    if (picture.size() == size && picture.format() == QImage::Format_RGB32)
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A drawn picture in the track's 4:2:0 samples at the size written, on the
// thread that drew it: converted at its own size, then scaled in 4:2:0.
Result<Yuv420Frame> trackPicture(const Result<QImage> &drawn, QSize drawnSize, QSize written, const TrackColours &colours,
                                 const QString &path)
{
    if (!drawn)
        return drawn.error();
    const QImage picture = pictureAt(*drawn, drawnSize);
    Yuv420Frame converted = Yuv420Frame::allocate(drawnSize, colours.matrix, colours.fullRange);
    if (converted.isNull())
        return av::movieError(kMovieNotWritable, path, QStringLiteral("no memory for a frame"));
    Rgb32ToYuv420(colours.matrix, colours.fullRange).convert(picture.constBits(), picture.bytesPerLine(), drawnSize, converted.planes());
    if (drawnSize == written)
        return converted;
    // The render's threads come and go; each scales with a scaler of its own.
    thread_local av::Yuv420Scaler scaler;
    Yuv420Frame scaled = scaler.scaled(converted, written);
    if (scaled.isNull())
        return av::movieError(kMovieNotWritable, path, QStringLiteral("the frame cannot be scaled"));
    return scaled;
}

// A frame that is already made, wrapped as a future whose get() returns at once, so that it can go
// through the same channel as frames still being drawn.
av::FrameChannel::Frame ready(Result<Yuv420Frame> frame)
{
    std::promise<Result<Yuv420Frame>> made;
    made.set_value(std::move(frame));
    return made.get_future();
}

} // namespace

// The sound of the rendered range, read on as the frames are written.
struct RenderSession::Sound
{
    Sound(const PlayerItem::Contents &item, const AudioTrackSettings &format)
        : reader(item.composition, item.audioMix, format.sampleRate, format.channels)
    {
    }
    CompositionAudioReader reader;
    // Both count sample frames (one sample of each channel), not single floats.
    qint64 written = 0;
    qint64 total = 0;
    std::vector<float> block;
};

RenderSession::RenderSession(std::shared_ptr<const PlayerItem::Contents> item, QString destination, MovieSettings settings,
                             std::optional<MediaTimeRange> timeRange)
    : mItem(std::move(item)), mDestination(std::move(destination)), mSettings(std::move(settings)), mTimeRange(timeRange)
{
}

MediaTimeRange RenderSession::renderedRange() const
{
    // A range reaching outside the composition is cut to it: 8 s to 12 s of a 10 s composition
    // renders 8 s to 10 s.
    const MediaTimeRange whole { MediaTime(0), mItem->composition.duration() };
    return mTimeRange ? whole.intersection(*mTimeRange) : whole;
}

QSize RenderSession::renderSize() const
{
    return renderSizeOf(*mItem);
}

QSize RenderSession::outputSize() const
{
    return mSettings.video.size.isEmpty() ? renderSize() : mSettings.video.size;
}

QSize RenderSession::renderSizeOf(const PlayerItem::Contents &item)
{
    if (item.videoComposition && !item.videoComposition->renderSize.isEmpty())
        return item.videoComposition->renderSize;
    return item.composition.naturalSize().toSize();
}

MediaTime RenderSession::frameDuration() const
{
    if (mItem->videoComposition && mItem->videoComposition->frameDuration > MediaTime(0))
        return mItem->videoComposition->frameDuration;
    return VideoComposition::fromProperties(mItem->composition).frameDuration;
}

qint64 RenderSession::frameCount() const
{
    // A last part of a frame gets a whole one: 2.01 s at 30 frames a second is 60.3 frames and
    // gives 61, while 60.0000005 still gives 60.
    const double frames = renderedRange().duration.seconds() / frameDuration().seconds();
    // A range a hair longer than whole frames (rounding of the time scales)
    // gives no extra frame.
    return std::max<qint64>(0, qint64(std::ceil(frames - 1e-6)));
}

MovieSettings RenderSession::writerSettings() const
{
    MovieSettings settings = mSettings;
    // Every picture comes at the size written.
    settings.video.size = outputSize();
    settings.video.scalesFrames = false;
    // The writer takes a whole rate: a step of 1001/30000 s gives 30. Steps so long that the rate
    // rounds to 0 are raised to 1. The frames' own times keep the exact step.
    settings.video.framesPerSecond = std::max(1, int(std::lround(1.0 / frameDuration().seconds())));
    settings.container = containerNamedBy(mDestination, mSettings.container);
    if (settings.audio) {
        // AAC at most at 48 kHz, in one or two channels.
        const int rate = settings.audio->sampleRate;
        // A rate of 0 or less means the reader's own rate; a lower one than that is kept, a higher
        // one cut down to it.
        settings.audio->sampleRate = rate > 0 ? std::min(rate, CompositionAudioReader::kSampleRate) : CompositionAudioReader::kSampleRate;
        settings.audio->channels = std::clamp(settings.audio->channels, 1, CompositionAudioReader::kChannels);
    }
    return settings;
}

void RenderSession::removeAbandonedFiles()
{
    av::PartialMovieFile::removeAbandoned();
}

Error RenderSession::run(const Progress &progress)
{
    // Checked before the partial file is created, so that an empty render leaves nothing behind.
    // It also keeps the later divisions by the frame count away from zero.
    if (renderSize().isEmpty() || frameCount() == 0)
        return av::movieError(kMovieBadInput, mDestination, QStringLiteral("there is nothing to render"));
    Result<av::PartialMovieFile> partial = av::PartialMovieFile::create(mDestination);
    if (!partial)
        return partial.error();
    Error error;
    {
        // The writer lives only in this block, so it is destroyed before its file is renamed or
        // removed.
        Result<std::unique_ptr<MovieWriter>> writer = MediaEngine::shared().createMovie(partial->path(), writerSettings());
        error = writer ? render(**writer, progress) : writer.error();
        // Cancelling merely ends the loops in render(), without an error. It becomes one here, so
        // that a movie cut short is neither finished nor moved to the destination.
        if (!error && mCancelled.load())
            error = av::movieError(kMovieCancelled, mDestination);
        if (!error)
            error = (*writer)->finish();
    }
    // The rename replaces a file already at the destination in one step. It works only within one
    // file system, so the partial file has to be on the destination's.
    if (!error && std::rename(QFile::encodeName(partial->path()).constData(), QFile::encodeName(mDestination).constData()) != 0)
        error = av::movieError(errno == ENOSPC ? kMovieDiskFull : kMovieNotWritable, mDestination,
                               QString::fromLocal8Bit(std::strerror(errno)));
    if (error)
        QFile::remove(partial->path());
    return error;
}

Error RenderSession::render(MovieWriter &writer, const Progress &progress)
{
    const MediaTimeRange range = renderedRange();
    const MediaTime step = frameDuration();
    const qint64 frames = frameCount();
    if (const MovieSettings settings = writerSettings(); settings.audio) {
        mSound = std::make_shared<Sound>(*mItem, *settings.audio);
        // The sound is read from the start of the range, while the count of what is written starts
        // at 0, as the movie's times do.
        mSound->reader.seek(range.start);
        mSound->total = qint64(std::llround(range.duration.seconds() * mSound->reader.sampleRate()));
    }
    CompositionReader reader(mItem->composition, mItem->videoComposition, 2);
    const std::shared_ptr<VideoCompositor> compositor = mItem->videoComposition ? mItem->videoComposition->customCompositor
                                                                                : nullptr;
    std::optional<CompositionRequestQueue> queue;
    if (compositor)
        queue.emplace(compositor);
    // Room for the frames the compositor works on at once and two more; without a compositor, for
    // two.
    av::FrameChannel channel(queue ? queue->concurrency() + 2 : 2);
    Error written;
    // The thread refers to local variables of this method, so it has to be joined before they go,
    // and `written` may be read only after the join.
    std::thread writing([&] { written = writeFrames(writer, channel, frames, progress); });
    Error error;
    for (qint64 index = 0; index < frames && !mCancelled.load(); ++index) {
        // Worked out from the index rather than added up, so no error gathers: with a step of
        // 1/30, frame 45 is at 45/30 s from the range's start.
        const MediaTime time = range.start + MediaTime(step.value() * index, step.timescale());
        // With a compositor this only starts the frame or takes it from the decoder; without one
        // the frame is drawn and converted right here.
        Result<av::FrameChannel::Frame> frame = queue ? composedFrame(reader, *queue, time) : ready(drawnFrame(reader.frameAt(time, renderSize())));
        if (!frame) {
            error = frame.error();
            break;
        }
        if (!channel.push(std::move(frame).value()))
            break; // the writing has stopped
    }
    // The writing thread may be waiting in pop(), so the channel has to be stopped or closed
    // before the join. After an error the frames still in it are of no use; otherwise they are to
    // be written.
    if (error)
        channel.stop();
    else
        channel.close();
    writing.join();
    // When the loop ended early, requests may still be waiting whose frames nobody will take.
    if (queue)
        queue->cancelAllPendingRequests();
    return error ? error : written;
}

// Runs on several of the compositor's threads at once when there is one, so it may only read the
// session's members.
Result<Yuv420Frame> RenderSession::drawnFrame(const Result<QImage> &picture) const
{
    return trackPicture(picture, renderSize(), outputSize(), trackColoursOf(writerSettings().video), mDestination);
}

// The frame at the time from the compositor: a clip's picture shown alone
// goes to the writer in its decoder's samples when they are in the track's
// colours; any other frame is drawn, then converted, on the compositor's threads.
Result<av::FrameChannel::Frame> RenderSession::composedFrame(CompositionReader &reader, CompositionRequestQueue &queue,
                                                             const MediaTime &time) const
{
    const Result<QHash<int, QSize>> sizes = reader.sourceSizesAt(time);
    if (!sizes)
        return sizes.error();
    const TrackColours colours = trackColoursOf(writerSettings().video);
    if (const std::optional<int> track = mItem->videoComposition->customCompositor->trackShownAloneAt(time, renderSize(), *sizes)) {
        Result<Yuv420Frame> alone = reader.trackYuv420FrameAt(*track, time, outputSize());
        if (!alone)
            return alone.error();
        // These samples go to the writer unconverted, so matrix and range must both be the
        // track's, or the colours would shift. A null frame, like one in other colours, falls
        // through to the drawing below.
        if (!alone->isNull() && alone->matrix() == colours.matrix && alone->isFullRange() == colours.fullRange)
            return ready(std::move(alone));
    }
    Result<CompositionFrameRequest> request = reader.frameRequestAt(time);
    if (!request)
        return request.error();
    // A promise cannot be copied; held by a shared pointer, it lets the handler be copied. It has
    // to be fulfilled before the last pointer goes, or get() in writeFrames() throws.
    auto drawn = std::make_shared<std::promise<Result<Yuv420Frame>>>();
    av::FrameChannel::Frame frame = drawn->get_future();
    queue.startRequest(std::move(request).value(), [this, drawn](Result<QImage> picture) { drawn->set_value(drawnFrame(picture)); });
    return frame;
}

// The frames in their order as they come through the channel, each with the
// sound up to its end; the channel is stopped when this ends.
Error RenderSession::writeFrames(MovieWriter &writer, av::FrameChannel &channel, qint64 frames, const Progress &progress)
{
    Error error;
    qint64 written = 0;
    while (!error && !mCancelled.load()) {
        std::optional<av::FrameChannel::Frame> frame = channel.pop();
        if (!frame)
            break;
        // Waits until this frame is made. Frames may be finished out of order: if 6 is ready
        // before 5, it stays in the channel until 5 is written.
        const Result<Yuv420Frame> picture = frame->get();
        error = picture ? writeFrame(writer, *picture, written++) : picture.error();
        if (!error && progress)
            progress(double(written) / double(frames));
    }
    // Makes the next push() in render() fail, so that no more frames are made after an error here.
    channel.stop();
    return error;
}

Error RenderSession::writeFrame(MovieWriter &writer, Yuv420Frame picture, qint64 index)
{
    const MediaTime step = frameDuration();
    // The movie's times start at 0 wherever the rendered range starts.
    picture.setTimes(MediaTime(step.value() * index, step.timescale()), step);
    if (Error error = writer.addVideoFrame(picture))
        return error;
    return writeSoundUpTo(writer, index + 1);
}

// The sound as long as the frames written so far, the last frame's with the
// rest of the range.
Error RenderSession::writeSoundUpTo(MovieWriter &writer, qint64 frameIndex)
{
    if (!mSound)
        return {};
    Sound &sound = *mSound;
    // The target is counted from the start each time, so that rounding does not add up. At 48000
    // Hz and a step of 1001/30000 s a frame lasts 1601.6 samples: the first call reaches 1602, the
    // second 3203, which is 1601 more.
    const qint64 wanted = frameIndex >= frameCount()
        ? sound.total
        : std::min(sound.total, qint64(std::llround(frameIndex * frameDuration().seconds() * sound.reader.sampleRate())));
    // Nothing is left to add once the range's total is reached.
    const qint64 frames = wanted - sound.written;
    if (frames <= 0)
        return {};
    sound.block.resize(size_t(frames * sound.reader.channels()));
    sound.reader.read(sound.block.data(), frames);
    sound.written = wanted;
    return writer.addAudioSamples(sound.block);
}

} // namespace platform
