/*
 * Finds the frame shown at a time by moving a single decoder, either onward from where it stands
 * or from a key frame after a seek. The public calls turn the time into a stream timestamp, and
 * moveTo() chooses between readOnTo() and seekTo(). Both leave the frame shown in mCurrent and, if
 * it was decoded, the one after it in mNext, which the next call starts from. While groups are
 * kept, the frames passed on the way are also converted into mKept, which frameAt() searches
 * before it moves the decoder.
 */
#include "FfmpegVideoTrackReader.h"

#include "DecodingPlan.h"
#include "MovieErrors.h"
#include "VideoFrameDecoder.h"

#include <algorithm>

namespace platform::av {

namespace {

// Decodes every packet again once the seek that set a plan is over.
class DiscardReset
{
public:
    explicit DiscardReset(TrackDecoder &decoder) : mDecoder(decoder) {}
    ~DiscardReset() { mDecoder.setDiscard({}); }
    DiscardReset(const DiscardReset &) = delete;
    DiscardReset &operator=(const DiscardReset &) = delete;

private:
    TrackDecoder &mDecoder;
};

// Whether the frame may still be shown at the timestamp: it lasts past it as
// far as its packet says, or does not say.
bool mayLastPast(const AVFrame &frame, int64_t timestamp)
{
    // A frame at 1000 that lasts 40 may still be shown at 1030, as 1000 > 990, but not at 1040,
    // where the next one takes over.
    return frame.pkt_duration <= 0 || frame.best_effort_timestamp == AV_NOPTS_VALUE
        || frame.best_effort_timestamp > timestamp - frame.pkt_duration;
}

} // namespace

FfmpegVideoTrackReader::FfmpegVideoTrackReader(std::unique_ptr<MovieInput> input, AVStream &stream)
    : mInput(std::move(input)), mStream(stream)
{
    // Made once mInput is in place, as it is built on it. mInput is declared before the track and
    // the decoder, so it is destroyed after them.
    mTrack.emplace(*mInput, stream);
}

Result<std::unique_ptr<VideoTrackReader>> FfmpegVideoTrackReader::open(const QString &path, std::chrono::milliseconds timeBudget,
                                                                       int trackId, int decoderThreads)
{
    auto input = MovieInput::open(path, timeBudget);
    if (!input)
        return input.error();
    AVStream *stream = (*input)->trackWithId(trackId, AVMEDIA_TYPE_VIDEO);
    if (!stream)
        return movieError(kMovieNoVideo, path, QStringLiteral("no video track %1").arg(trackId));
    std::unique_ptr<FfmpegVideoTrackReader> reader(new FfmpegVideoTrackReader(std::move(input).value(), *stream));
    auto codec = openVideoDecoder(*reader->mInput, *stream, decoderThreads);
    if (!codec)
        return codec.error();
    reader->mDecoder.emplace(*reader->mInput, *stream, std::move(codec).value());
    return std::unique_ptr<VideoTrackReader>(std::move(reader));
}

int64_t FfmpegVideoTrackReader::startOf(const AVFrame &frame)
{
    return frame.best_effort_timestamp == AV_NOPTS_VALUE ? INT64_MIN : frame.best_effort_timestamp;
}

void FfmpegVideoTrackReader::setKeepsGroups(bool keep)
{
    mKeepsGroups = keep;
    if (!keep)
        mKept.clear();
}

Result<VideoFrame> FfmpegVideoTrackReader::frameAt(const MediaTime &time, QSize size)
{
    mInput->startCall();
    const int64_t timestamp = mTrack->timestampOf(time);
    // A kept frame is given without touching the decoder, so mCurrent and mNext stay where they
    // were for a later call that goes forward.
    if (const KeptFrame *kept = keptFrameAt(timestamp, size))
        return kept->frame;
    const Error error = moveTo(timestamp, size, !mKeepsGroups && !decodesOnFrameThreads());
    // Asked for before the error is looked at, so that a conversion begun while reading on is
    // picked up even when a later frame failed to decode. Without one, shown() converts the frame
    // below.
    std::optional<Result<VideoFrame>> started = mCurrent ? mTrack->startedFrame(*mCurrent) : std::nullopt;
    if (error)
        return error;
    if (const KeptFrame *kept = keptFrameAt(timestamp, size))
        return kept->frame;
    if (started)
        return std::move(*started);
    return shown(*mCurrent, size);
}

Result<Yuv420Frame> FfmpegVideoTrackReader::yuv420FrameAt(const MediaTime &time, QSize size)
{
    mInput->startCall();
    if (Error error = moveTo(mTrack->timestampOf(time), size))
        return error;
    return mTrack->yuv420Frame(*mCurrent, size);
}

// Frame threads decode on while the reader converts a frame; a second
// thread for the conversion would only wait for them.
bool FfmpegVideoTrackReader::decodesOnFrameThreads() const
{
    return mDecoder->codec().active_thread_type & FF_THREAD_FRAME;
}

Error FfmpegVideoTrackReader::moveTo(int64_t timestamp, QSize size, bool convertsAhead)
{
    if (Error error = canReadOnTo(timestamp) ? readOnTo(timestamp, size, convertsAhead) : seekTo(timestamp, size))
        return error;
    // Seeking can reach the end without a single frame; past this check callers may dereference
    // mCurrent.
    if (!mCurrent)
        return movieError(kMovieDamaged, mInput->path(), QStringLiteral("no frame of the video could be decoded"));
    return {};
}

Result<VideoFrame> FfmpegVideoTrackReader::keyFrameAt(const MediaTime &time, QSize size)
{
    mInput->startCall();
    if (Error error = mInput->seekBefore(mStream, mTrack->timestampOf(time)))
        return error;
    mDecoder->restart();
    mNext.reset();
    mEnded = false;
    // Decoded straight into mCurrent, so a failure leaves it null and the next moveTo() has to
    // seek.
    const Result<bool> decoded = decodeNext(mCurrent);
    if (!decoded)
        return decoded.error();
    if (!*decoded)
        return movieError(kMovieDamaged, mInput->path(), QStringLiteral("no frame of the video could be decoded"));
    return shown(*mCurrent, size);
}

bool FfmpegVideoTrackReader::canReadOnTo(int64_t timestamp) const
{
    if (!mCurrent || timestamp < startOf(*mCurrent))
        return false;
    // Nothing is left to decode, or the current frame is already the answer; the index need not be
    // searched.
    if (mEnded || (mNext && timestamp < startOf(*mNext)))
        return true;
    const int index = av_index_search_timestamp(&mStream, timestamp, AVSEEK_FLAG_BACKWARD);
    if (index < 0)
        return true;
    // Reading on passes the key frame before the time unless the frames
    // decoded so far already lie past it; the next frame, if decoded, is one
    // of them (it may be that key frame itself).
    const AVIndexEntry *entry = avformat_index_get_entry(&mStream, index);
    // With the current frame at 250, the next at 260 and a key frame at 300, a time of 320 seeks,
    // since 300 > 260. Had the next frame been the one at 300, reading on would do.
    return !entry || entry->timestamp <= startOf(mNext ? *mNext : *mCurrent);
}

Error FfmpegVideoTrackReader::readOnTo(int64_t timestamp, QSize size, bool convertsAhead)
{
    for (;;) {
        if (!mNext && !mEnded) {
            const Result<bool> decoded = decodeNext(mNext);
            if (!decoded)
                return decoded.error();
            mEnded = !*decoded;
        }
        // At the end of the track the last frame stays current, however late the time.
        if (!mNext || startOf(*mNext) > timestamp)
            return {};
        // Kept before it is replaced, as its span is known only now that the next frame has a
        // start.
        if (mKeepsGroups)
            if (Error error = keep(*mCurrent, startOf(*mNext), size))
                return error;
        mCurrent = std::move(mNext);
        // Frames that end before the time are not converted, as they are only passed. The next
        // turn of the loop decodes the following frame while this conversion runs.
        if (convertsAhead && mayLastPast(*mCurrent, timestamp))
            mTrack->startScaledFrame(*mCurrent, size.isEmpty() ? mTrack->shownSize(*mCurrent) : size);
    }
}

// From the key frame at or before the time: the frames before it that
// nothing refers to are passed over, unless the group is kept.
Error FfmpegVideoTrackReader::seekTo(int64_t timestamp, QSize keepAt)
{
    mKept.clear();
    // A time before the first frame would otherwise have no frame at or before it.
    if (mStream.start_time != AV_NOPTS_VALUE)
        timestamp = std::max(timestamp, mStream.start_time);
    if (Error error = mInput->seekBefore(mStream, timestamp))
        return error;
    mDecoder->restart();
    mCurrent.reset();
    mNext.reset();
    mEnded = false;
    DecodingPlan plan(timestamp);
    // Declared after the plan, so it is destroyed first: the discard function refers to the plan
    // and must be gone from the decoder before the plan is, on the error returns too.
    const DiscardReset reset(*mDecoder);
    if (!mKeepsGroups)
        mDecoder->setDiscard([&plan, timestamp](int64_t start) {
            return start != AV_NOPTS_VALUE && start > timestamp ? AVDISCARD_DEFAULT : plan.discardFor(start);
        });
    for (;;) {
        FramePointer frame;
        const Result<bool> decoded = decodeNext(frame);
        if (!decoded)
            return decoded.error();
        if (!*decoded) {
            mEnded = true;
            break;
        }
        const bool after = startOf(*frame) > timestamp;
        // For a time of 50 and frames at 0, 40 and 80, 0 and then 40 become current and 80 becomes
        // mNext. If the first frame decoded already lies after the time, it becomes current
        // itself, as nothing earlier can be shown.
        if (after && mCurrent) {
            mNext = std::move(frame);
            break;
        }
        if (mKeepsGroups && mCurrent)
            if (Error error = keep(*mCurrent, startOf(*frame), keepAt))
                return error;
        mCurrent = std::move(frame);
        if (after)
            break;
    }
    if (mKeepsGroups && mCurrent)
        return keep(*mCurrent, mNext ? startOf(*mNext) : INT64_MAX, keepAt);
    return {};
}

Result<bool> FfmpegVideoTrackReader::decodeNext(FramePointer &frame)
{
    frame.reset(av_frame_alloc());
    if (!frame)
        return mInput->failure(kMovieDamaged, AVERROR(ENOMEM));
    const Result<bool> received = mDecoder->receive(*frame);
    if (!received || !*received)
        frame.reset();
    return received;
}

Error FfmpegVideoTrackReader::keep(const AVFrame &decoded, int64_t next, QSize size)
{
    Result<VideoFrame> frame = shown(const_cast<AVFrame &>(decoded), size);
    if (!frame)
        return frame.error();
    // The oldest frame makes room, so a long group keeps its latest kKeptFrames frames.
    if (mKept.size() >= size_t(kKeptFrames))
        mKept.erase(mKept.begin());
    mKept.push_back({ startOf(decoded), next, std::move(frame).value() });
    return {};
}

const FfmpegVideoTrackReader::KeptFrame *FfmpegVideoTrackReader::keptFrameAt(int64_t timestamp, QSize size) const
{
    const QSize expected = size.isEmpty() ? mTrack->pixelSize() : size;
    const auto found = std::find_if(mKept.cbegin(), mKept.cend(), [&](const KeptFrame &kept) {
        // The span is half open: a frame from 40 to 80 answers 79 but not 80. One kept at another
        // size does not count. The pointer returned holds only until mKept next changes.
        return kept.start <= timestamp && timestamp < kept.next && kept.frame.size() == expected;
    });
    return found == mKept.cend() ? nullptr : &*found;
}

Result<VideoFrame> FfmpegVideoTrackReader::shown(const AVFrame &decoded, QSize size)
{
    AVFrame &frame = const_cast<AVFrame &>(decoded);
    return size.isEmpty() ? mTrack->fittedFrame(frame, {}) : mTrack->scaledFrame(frame, size);
}

} // namespace platform::av
