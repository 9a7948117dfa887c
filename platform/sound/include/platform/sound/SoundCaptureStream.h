#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace platform {

// What a capture stream records: a source, or what a sink plays (its
// monitor), in 32-bit float samples of the channels and rate asked (the
// device's own when 0; the server converts).
struct SoundCaptureSettings
{
    QString device;
    bool fromSinkMonitor = false;
    int channels = 0;
    int sampleRate = 0;
    // How the stream shows in the server's lists.
    QString streamName;
    // The position of each channel as the server names them ("front-left",
    // "front-center", "lfe" …), one per channel; empty for the server's
    // own order of that many channels.
    QStringList channelMap {};
    // How much sound each piece holds, in milliseconds: short pieces for the
    // recorders' queues, longer ones wake the program less often.
    int pieceMilliseconds = 10;
    // While sound flows, the stream's thread wakes at most once in this many
    // milliseconds and reads what came meanwhile together (the server sends
    // each of a device's blocks as it has it, often every few milliseconds);
    // 0 wakes it for every block. The pieces then come that much later.
    int wakeMilliseconds = 0;
};

// A piece of recorded sound: interleaved float samples and the moment its
// first frame was taken, on the steady clock (CLOCK_MONOTONIC) that the screen
// frames are stamped on, worked out from the stream's timing and latency.
struct SoundBuffer
{
    std::span<const float> samples;
    int channels = 0;
    int sampleRate = 0;
    qint64 capturedAtNanoseconds = 0;

    qsizetype frames() const { return channels > 0 ? qsizetype(samples.size()) / channels : 0; }
};

// Sound recorded from a device while the object lives, handed over on the
// stream's own thread as the server delivers it (every 10 to 20 ms). A
// handler must not block: what it keeps it copies. The failure handler hears,
// once and on the same thread, that the stream ended on the server's side (the
// device went, the server quit).
class SoundCaptureStream
{
public:
    using BufferHandler = std::function<void(const SoundBuffer &)>;
    using FailureHandler = std::function<void(const Error &)>;

    // Stops the stream: no handler runs once it returns.
    virtual ~SoundCaptureStream() = default;

    // The format the samples come in.
    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    // Times the server had to throw sound away because it was not read in time.
    virtual quint64 overflows() const = 0;
};

} // namespace platform
