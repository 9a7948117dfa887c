/*
 * Keeps the newest frames of a stream in a fixed block of memory, addressed by their position in
 * the stream. Store appends or overwrites frames and pushes out the oldest ones; Fetch copies a
 * range out or tells by how much it misses. Positions from startPosition up to, but not including,
 * endPosition are held, and startOffset is the byte where the oldest of them lies. The functions
 * take no lock, so callers on several threads must do their own locking.
 */
#include "helper/recording/KLFrameRingBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

bool fitsProduct(qint64 a, qint64 b)
{
    // Dividing the limit avoids the overflow that multiplying first could cause; the test for a
    // zero a guards the division.
    return a >= 0 && b >= 0 && (a == 0 || b <= std::numeric_limits<qint64>::max() / a);
}

// The byte offset of a frame kept.
qint64 offsetOf(const KLFrameRingBuffer &buffer, qint64 position)
{
    return (buffer.startOffset + (position - buffer.startPosition) * buffer.bytesPerFrame) % buffer.capacityBytes;
}

// Where the frames from `from` up to `to` (positions, from < to, at most the
// capacity) lie in the data: from `first` to the end of the data or less,
// then on from its start for what is left.
struct Span
{
    // In a ring of 8 bytes, 6 bytes that begin at offset 6 give first 6, untilEnd 2 and rest 4.
    qint64 first;
    qint64 untilEnd;
    qint64 rest;
};

Span spanOf(const KLFrameRingBuffer &buffer, qint64 from, qint64 to)
{
    const qint64 bytes = (to - from) * buffer.bytesPerFrame;
    const qint64 first = offsetOf(buffer, from);
    const qint64 untilEnd = std::min(bytes, buffer.capacityBytes - first);
    return { first, untilEnd, bytes - untilEnd };
}

void copyIn(KLFrameRingBuffer &buffer, qint64 from, qint64 to, const unsigned char *source)
{
    const Span span = spanOf(buffer, from, to);
    std::memcpy(buffer.data.get() + span.first, source, size_t(span.untilEnd));
    std::memcpy(buffer.data.get(), source + span.untilEnd, size_t(span.rest));
}

void copyOut(const KLFrameRingBuffer &buffer, qint64 from, qint64 to, unsigned char *destination)
{
    const Span span = spanOf(buffer, from, to);
    std::memcpy(destination, buffer.data.get() + span.first, size_t(span.untilEnd));
    std::memcpy(destination + span.untilEnd, buffer.data.get(), size_t(span.rest));
}

void zeroRange(KLFrameRingBuffer &buffer, qint64 from, qint64 to)
{
    const Span span = spanOf(buffer, from, to);
    std::memset(buffer.data.get() + span.first, 0, size_t(span.untilEnd));
    std::memset(buffer.data.get(), 0, size_t(span.rest));
}

// The caller clears the data first, as this sets only the bookkeeping. The range is left with no
// frames; Store extends it right after.
void startAnew(KLFrameRingBuffer &buffer, qint64 position)
{
    buffer.startOffset = 0;
    buffer.startPosition = position;
    buffer.endPosition = position;
    buffer.empty = false;
}

} // namespace

KLFrameRingBufferStatus KLFrameRingBufferInit(KLFrameRingBuffer &buffer, qint64 bytesPerFrame, qint64 capacityFrames)
{
    buffer.data.reset();
    return KLFrameRingBufferAllocate(buffer, bytesPerFrame, capacityFrames);
}

KLFrameRingBufferStatus KLFrameRingBufferAllocate(KLFrameRingBuffer &buffer, qint64 bytesPerFrame, qint64 capacityFrames)
{
    // The old buffer goes first, so a failure below leaves an empty buffer without data, which
    // Store and Fetch refuse.
    KLFrameRingBufferDestroy(buffer);
    if (bytesPerFrame <= 0 || capacityFrames <= 0)
        return KLFrameRingBufferStatus::BadArgument;
    if (!fitsProduct(bytesPerFrame, capacityFrames) || quint64(bytesPerFrame * capacityFrames) > std::numeric_limits<size_t>::max())
        return KLFrameRingBufferStatus::TooLarge;
    // The trailing parentheses zero the memory, and nothrow turns a failed allocation into a null
    // pointer that is reported as NoMemory.
    buffer.data.reset(new (std::nothrow) unsigned char[size_t(bytesPerFrame * capacityFrames)]());
    if (!buffer.data)
        return KLFrameRingBufferStatus::NoMemory;
    buffer.bytesPerFrame = bytesPerFrame;
    buffer.capacityFrames = capacityFrames;
    buffer.capacityBytes = bytesPerFrame * capacityFrames;
    buffer.startOffset = buffer.startPosition = buffer.endPosition = 0;
    buffer.empty = true;
    return KLFrameRingBufferStatus::Ok;
}

void KLFrameRingBufferClear(KLFrameRingBuffer &buffer)
{
    if (buffer.data)
        std::memset(buffer.data.get(), 0, size_t(buffer.capacityBytes));
    buffer.startOffset = buffer.startPosition = buffer.endPosition = 0;
    buffer.empty = true;
}

void KLFrameRingBufferDestroy(KLFrameRingBuffer &buffer)
{
    buffer = KLFrameRingBuffer();
}

KLFrameRingBufferStatus KLFrameRingBufferStore(KLFrameRingBuffer &buffer, const void *source, qint64 frames, qint64 position)
{
    if (!buffer.data || !source || frames < 0 || position < 0)
        return KLFrameRingBufferStatus::BadArgument;
    // The second test keeps position + frames from overflowing.
    if (frames > buffer.capacityFrames || position > std::numeric_limits<qint64>::max() - frames)
        return KLFrameRingBufferStatus::TooLarge;
    if (frames == 0)
        return KLFrameRingBufferStatus::Ok;
    const qint64 end = position + frames;
    // A jump of a whole capacity or more past the end leaves no old frame worth keeping, so the
    // ring starts over at the new position.
    if (buffer.empty || position >= buffer.endPosition + buffer.capacityFrames) {
        KLFrameRingBufferClear(buffer);
        startAnew(buffer, position);
    } else if (position < buffer.startPosition) {
        // Refused as a whole, even if the later frames of the block would still fall inside the
        // range.
        return KLFrameRingBufferStatus::BeforeOldest;
    }
    if (end > buffer.endPosition) {
        // Skipped positions become silence-like zero frames rather than stale data. This runs
        // before the start moves, while offsets still count from the old one.
        if (buffer.endPosition < position)
            zeroRange(buffer, buffer.endPosition, position);
        buffer.endPosition = end;
        const qint64 oldest = end - buffer.capacityFrames;
        if (oldest > buffer.startPosition) {
            // With 4 frames of 2 bytes and positions 0 to 3 held, storing 2 frames at 5 makes end
            // 7 and oldest 3. The offset becomes 6, frame 4 was zeroed at byte 0, and the new
            // frames go to bytes 2 to 5.
            buffer.startOffset = (buffer.startOffset + (oldest - buffer.startPosition) * buffer.bytesPerFrame) % buffer.capacityBytes;
            buffer.startPosition = oldest;
        }
    }
    copyIn(buffer, position, end, static_cast<const unsigned char *>(source));
    return KLFrameRingBufferStatus::Ok;
}

// The count in the result depends on the status: frames missing before the oldest, frames missing
// after the newest, or, on Ok, frames still held beyond the fetched range. Nothing is copied
// unless the whole range is held.
KLFrameRingBufferFetchResult KLFrameRingBufferFetch(const KLFrameRingBuffer &buffer, void *destination, qint64 frames, qint64 position)
{
    if (!buffer.data || !destination || frames < 0 || position < 0 || position > std::numeric_limits<qint64>::max() - frames)
        return { KLFrameRingBufferStatus::BadArgument, 0 };
    const qint64 end = position + frames;
    if (buffer.empty || position < buffer.startPosition)
        return { KLFrameRingBufferStatus::BeforeOldest, buffer.empty ? frames : buffer.startPosition - position };
    if (end > buffer.endPosition)
        return { KLFrameRingBufferStatus::AfterNewest, end - buffer.endPosition };
    if (frames > 0)
        copyOut(buffer, position, end, static_cast<unsigned char *>(destination));
    return { KLFrameRingBufferStatus::Ok, buffer.endPosition - end };
}
