#pragma once

#include "platform/av/MediaTimeRange.h"
#include "platform/av/MovieWriter.h"
#include "platform/av/PlayerItem.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace platform {

class CompositionReader;
class CompositionRequestQueue;

namespace av {
class FrameChannel;
}

// Renders what a player item shows into a movie file: its composition read
// through a CompositionReader, each output frame drawn by the video
// composition (several frames at once on the compositor's threads when it
// renders concurrently, handed to the writer in order), the sound mixed by
// the item's audio mix, the whole item or a time range of it. The frames are
// read on the thread that runs the render, converted to the track's 4:2:0
// samples at the size written on the threads that drew them, and encoded
// with their sound on a thread of the render's own beside them. A frame
// that is one track's picture alone (VideoCompositor::trackShownAloneAt)
// goes from the decoder to the encoder in the decoder's own 4:2:0 samples,
// copied or scaled, when they are in the track's matrix and range.
//
// The movie is written into a hidden file beside the destination and takes
// the destination's name only once it is finished: a render that is
// cancelled, fails or is killed never leaves a file at the destination
// (a file already there stays as it was until then). A full disk is
// kMovieDiskFull, a cancel kMovieCancelled; the partial file is removed.
// The hidden file of a killed render is removed by the next render to the
// same destination, and by removeAbandonedFiles() wherever it was written.
// The movie gets the user's usual mode (0666 less the umask).
class RenderSession
{
public:
    // Told the share of the frames written, from 0 to 1, on the thread that writes them.
    using Progress = std::function<void(double done)>;

    // `settings` gives the tracks to write. The video is drawn at the video
    // composition's render size (the composition's natural size without one)
    // and written at `settings.video.size` (scaled), or at the render size
    // when that is empty; its frame rate is that of the composition's frames.
    // The sound is the item's mix at `settings.audio`'s rate (at most
    // 48 kHz), channels (one or two) and bit rate, each source resampled
    // straight to that rate; without `settings.audio` no sound is written.
    RenderSession(std::shared_ptr<const PlayerItem::Contents> item, QString destination, MovieSettings settings,
                  std::optional<MediaTimeRange> timeRange = {});

    const QString &destination() const { return mDestination; }
    // The part of the item rendered: the time range within the item, else all of it.
    MediaTimeRange renderedRange() const;
    QSize renderSize() const;
    // The size the movie's pictures are written at.
    QSize outputSize() const;
    // The size the item's frames are drawn at.
    static QSize renderSizeOf(const PlayerItem::Contents &item);
    MediaTime frameDuration() const;
    qint64 frameCount() const;

    // Renders until done, failed or cancelled, returning then; the null
    // error once the movie is at the destination.
    Error run(const Progress &progress = {});
    // From any thread: the render stops before its next frame.
    void cancel() { mCancelled.store(true); }
    bool isCancelled() const { return mCancelled.load(); }

    // Removes the hidden files that killed renders of the user's left,
    // wherever they were written; those of renders still running stay.
    static void removeAbandonedFiles();

private:
    Error render(MovieWriter &writer, const Progress &progress);
    Error writeFrames(MovieWriter &writer, av::FrameChannel &channel, qint64 frames, const Progress &progress);
    Result<Yuv420Frame> drawnFrame(const Result<QImage> &picture) const;
    Result<std::future<Result<Yuv420Frame>>> composedFrame(CompositionReader &reader, CompositionRequestQueue &queue,
                                                           const MediaTime &time) const;
    Error writeFrame(MovieWriter &writer, Yuv420Frame picture, qint64 index);
    Error writeSoundUpTo(MovieWriter &writer, qint64 frameIndex);
    MovieSettings writerSettings() const;

    std::shared_ptr<const PlayerItem::Contents> mItem;
    QString mDestination;
    MovieSettings mSettings;
    std::optional<MediaTimeRange> mTimeRange;
    std::atomic<bool> mCancelled { false };
    struct Sound;
    std::shared_ptr<Sound> mSound;
};

} // namespace platform
