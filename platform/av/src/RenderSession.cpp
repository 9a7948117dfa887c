#include "platform/av/RenderSession.h"

#include "MovieErrors.h"

#include "platform/av/CompositionAudioReader.h"
#include "platform/av/CompositionReader.h"
#include "platform/av/CompositionRequestQueue.h"
#include "platform/av/MediaEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <vector>

namespace platform {

namespace {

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

// A unique hidden name beside the destination, the file made empty so that
// no other render takes it.
Result<QString> makePartialFile(const QString &destination)
{
    const QFileInfo info(destination);
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.partial").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open())
        return av::movieError(kMovieNotWritable, destination, file.errorString());
    return file.fileName();
}

// The frames of one output frame's time that the compositor still draws,
// in the order they are written.
using PendingFrames = std::deque<std::future<Result<QImage>>>;

} // namespace

// The sound of the rendered range, read on as the frames are written.
struct RenderSession::Sound
{
    explicit Sound(const PlayerItem::Contents &item) : reader(item.composition, item.audioMix) {}
    CompositionAudioReader reader;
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
    const MediaTimeRange whole { MediaTime(0), mItem->composition.duration() };
    return mTimeRange ? whole.intersection(*mTimeRange) : whole;
}

QSize RenderSession::renderSize() const
{
    return renderSizeOf(*mItem);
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
    const double frames = renderedRange().duration.seconds() / frameDuration().seconds();
    // A range a hair longer than whole frames (rounding of the time scales)
    // gives no extra frame.
    return std::max<qint64>(0, qint64(std::ceil(frames - 1e-6)));
}

MovieSettings RenderSession::writerSettings() const
{
    MovieSettings settings = mSettings;
    // The writer scales the rendered pictures to a size asked for.
    if (settings.video.size.isEmpty() || settings.video.size == renderSize())
        settings.video.size = renderSize();
    else
        settings.video.scalesFrames = true;
    settings.video.framesPerSecond = std::max(1, int(std::lround(1.0 / frameDuration().seconds())));
    settings.container = containerNamedBy(mDestination, mSettings.container);
    if (settings.audio) {
        settings.audio->sampleRate = CompositionAudioReader::kSampleRate;
        settings.audio->channels = CompositionAudioReader::kChannels;
    }
    return settings;
}

Error RenderSession::run(const Progress &progress)
{
    if (renderSize().isEmpty() || frameCount() == 0)
        return av::movieError(kMovieBadInput, mDestination, QStringLiteral("there is nothing to render"));
    Result<QString> partial = makePartialFile(mDestination);
    if (!partial)
        return partial.error();
    Error error;
    {
        Result<std::unique_ptr<MovieWriter>> writer = MediaEngine::shared().createMovie(*partial, writerSettings());
        error = writer ? render(**writer, progress) : writer.error();
        if (!error && mCancelled.load())
            error = av::movieError(kMovieCancelled, mDestination);
        if (!error)
            error = (*writer)->finish();
    }
    if (!error && std::rename(QFile::encodeName(*partial).constData(), QFile::encodeName(mDestination).constData()) != 0)
        error = av::movieError(errno == ENOSPC ? kMovieDiskFull : kMovieNotWritable, mDestination,
                               QString::fromLocal8Bit(std::strerror(errno)));
    if (error)
        QFile::remove(*partial);
    return error;
}

Error RenderSession::render(MovieWriter &writer, const Progress &progress)
{
    const MediaTimeRange range = renderedRange();
    const MediaTime step = frameDuration();
    const qint64 frames = frameCount();
    if (mSettings.audio) {
        mSound = std::make_shared<Sound>(*mItem);
        mSound->reader.seek(range.start);
        mSound->total = qint64(std::llround(range.duration.seconds() * CompositionAudioReader::kSampleRate));
    }
    CompositionReader reader(mItem->composition, mItem->videoComposition, 2);
    const std::shared_ptr<VideoCompositor> compositor = mItem->videoComposition ? mItem->videoComposition->customCompositor
                                                                                : nullptr;
    std::optional<CompositionRequestQueue> queue;
    if (compositor)
        queue.emplace(compositor);
    PendingFrames pending;
    qint64 written = 0;
    const auto write = [&](const Result<QImage> &picture) -> Error {
        if (!picture)
            return picture.error();
        if (Error error = writeFrame(writer, *picture, written++))
            return error;
        if (progress)
            progress(double(written) / double(frames));
        return {};
    };
    const auto writeOldest = [&]() -> Error {
        const Result<QImage> picture = pending.front().get();
        pending.pop_front();
        return write(picture);
    };
    Error error;
    for (qint64 index = 0; index < frames && !error && !mCancelled.load(); ++index) {
        const MediaTime time = range.start + MediaTime(step.value() * index, step.timescale());
        if (!queue) {
            error = write(reader.frameAt(time, renderSize()));
            continue;
        }
        Result<CompositionFrameRequest> request = reader.frameRequestAt(time);
        if (!request) {
            error = request.error();
            break;
        }
        auto drawn = std::make_shared<std::promise<Result<QImage>>>();
        pending.push_back(drawn->get_future());
        queue->startRequest(std::move(request).value(), [drawn](Result<QImage> frame) { drawn->set_value(std::move(frame)); });
        if (qsizetype(pending.size()) > queue->concurrency())
            error = writeOldest();
    }
    while (!error && !mCancelled.load() && !pending.empty())
        error = writeOldest();
    if (queue)
        queue->cancelAllPendingRequests();
    return error;
}

Error RenderSession::writeFrame(MovieWriter &writer, const QImage &picture, qint64 index)
{
    const QSize size = renderSize();
    const QImage upright = picture.size() == size && picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    static thread_local FramePool pool(2);
    VideoFrame frame = pool.frame(PixelFormat::Rgb32, size);
    if (frame.isNull())
        return av::movieError(kMovieNotWritable, mDestination, QStringLiteral("no memory for a frame"));
    const qsizetype line = qsizetype(size.width()) * 4;
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(frame.bits() + y * frame.stride(), upright.constScanLine(y), size_t(line));
    const MediaTime step = frameDuration();
    frame.setTimes(MediaTime(step.value() * index, step.timescale()), step);
    if (Error error = writer.addVideoFrame(frame))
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
    const qint64 wanted = frameIndex >= frameCount()
        ? sound.total
        : std::min(sound.total, qint64(std::llround(frameIndex * frameDuration().seconds() * CompositionAudioReader::kSampleRate)));
    const qint64 frames = wanted - sound.written;
    if (frames <= 0)
        return {};
    sound.block.resize(size_t(frames * CompositionAudioReader::kChannels));
    sound.reader.read(sound.block.data(), frames);
    sound.written = wanted;
    return writer.addAudioSamples(sound.block);
}

} // namespace platform
