#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace platform {

class SoundCaptureStream;

// Where a playback stream plays and in what form: 32-bit float samples of
// the channels and rate given (the server converts to the device's own).
struct SoundPlaybackSettings
{
    QString device;
    int channels = 2;
    int sampleRate = 48000;
    // How much sound the server keeps queued ahead of the device, in
    // milliseconds: the stream's added latency.
    int latencyMilliseconds = 20;
    // How the stream shows in the server's lists.
    QString streamName;
    // The position of each channel as the server names them, one per
    // channel; empty for the server's own order of that many channels.
    QStringList channelMap {};
    // How much sound the server asks for at once, in milliseconds, less
    // than the latency; 0 leaves it to the server. Longer requests wake
    // the program less often.
    int requestMilliseconds = 0;
    // A capture stream of the same server whose sound this stream plays on:
    // the playback then runs on the capture's connection and thread, and its
    // requests are served in the capture's wake-ups (paced as the capture's
    // are), after the capture has read what came. The device then keeps one
    // request of its own on top of the queue, which must outlast the
    // interval between the capture's wake-ups. Either stream may go first.
    SoundCaptureStream *fedBy = nullptr;
};

// Sound played to one output device (a sink) while the object lives. The
// stream asks for its samples on its own thread, as the server wants them:
// the handler fills `frames` interleaved frames and must not block nor
// allocate. `heardAtNanoseconds` says when the first of them will sound, on
// the steady clock (CLOCK_MONOTONIC) the capture streams stamp with. The
// failure handler hears, once and on the same thread, that the stream ended on
// the server's side (the device went, the server quit).
class SoundPlaybackStream
{
public:
    using RenderHandler = std::function<void(float *samples, qsizetype frames, qint64 heardAtNanoseconds)>;
    using FailureHandler = std::function<void(const Error &)>;

    // Stops the stream: no handler runs once it returns.
    virtual ~SoundPlaybackStream() = default;

    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    // Times the device ran dry because the handler was not asked in time.
    virtual quint64 underflows() const = 0;
};

} // namespace platform
