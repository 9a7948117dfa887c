#pragma once

#include <QtGlobal>

#include <cstddef>
#include <memory>

// A ring of fixed-size frames addressed by their sample position: the newest
// frames stored are kept, up to the capacity, and handed back by position.
// One writer and one reader, serialised by the caller (no lock).
//
// Position 0 is a frame like any other (the buffer knows whether it is
// empty); a store that begins before the oldest frame kept, a position below
// 0, a fetch outside the frames kept and sizes beyond 64 bits are errors,
// never writes or reads out of range.
struct KLFrameRingBuffer
{
    qint64 bytesPerFrame = 0;
    qint64 capacityFrames = 0;
    qint64 capacityBytes = 0;
    std::unique_ptr<unsigned char[]> data;
    qint64 startOffset = 0;   // byte offset of the oldest frame kept
    qint64 startPosition = 0; // sample position of the oldest frame kept
    qint64 endPosition = 0;   // one past the newest
    bool empty = true;
};

enum class KLFrameRingBufferStatus {
    Ok,
    TooLarge,     // more frames than the capacity, or sizes beyond 64 bits
    BeforeOldest, // a store or fetch before the oldest frame kept
    AfterNewest,  // a fetch past the newest frame
    BadArgument,  // a negative position or count, no data
    NoMemory,
};

// What a fetch answers: its status and, when it succeeded, how many frames
// are kept after the fetched range (0 or more); when it failed, how many
// frames lie between the range and those kept.
struct KLFrameRingBufferFetchResult
{
    KLFrameRingBufferStatus status = KLFrameRingBufferStatus::Ok;
    qint64 frames = 0;
};

// Sets the sizes and allocates zero-filled data (frees what it held).
KLFrameRingBufferStatus KLFrameRingBufferInit(KLFrameRingBuffer &buffer, qint64 bytesPerFrame, qint64 capacityFrames);
KLFrameRingBufferStatus KLFrameRingBufferAllocate(KLFrameRingBuffer &buffer, qint64 bytesPerFrame, qint64 capacityFrames);
// Zero-fills the data and empties the buffer.
void KLFrameRingBufferClear(KLFrameRingBuffer &buffer);
void KLFrameRingBufferDestroy(KLFrameRingBuffer &buffer);
// Stores `frames` frames from `source` at `position`: the newest frames are
// kept, a gap since the newest is zero-filled, a store far past the newest
// starts the buffer anew.
KLFrameRingBufferStatus KLFrameRingBufferStore(KLFrameRingBuffer &buffer, const void *source, qint64 frames, qint64 position);
KLFrameRingBufferFetchResult KLFrameRingBufferFetch(const KLFrameRingBuffer &buffer, void *destination, qint64 frames, qint64 position);
