#pragma once

#include "platform/audio/EffectUnit.h"
#include "platform/audio/RenderMessageQueue.h"
#include "platform/foundation/Error.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

class HalInputUnit;
class MainThreadRelay;
class SoundPlaybackStream;

// The end of a graph on an output device: while started, the device's
// stream pulls the input in slices on its own thread and plays it in the
// input's format (the sound server converts it to the device's). The HAL
// output names its device; the default output plays on the server's
// default one unless it is given one. What fails on the device reaches the failure handler once, on
// the thread that started the unit.
class HalOutputUnit : public EffectUnit
{
public:
    enum MessageKind : qint32 {
        kInputFailed = 1, // value: the input's status
    };
    using FailureHandler = std::function<void(const Error &error)>;

    static std::unique_ptr<HalOutputUnit> halOutput();
    static std::unique_ptr<HalOutputUnit> defaultOutput();
    ~HalOutputUnit() override;

    void setDevice(const QString &device) { mDevice = device; }
    const QString &device() const { return mDevice; }
    // The sound kept queued ahead of the device.
    void setLatencyMilliseconds(int milliseconds) { mLatencyMilliseconds = milliseconds; }
    // The part of that queue the server asks for at once: the device wakes
    // the unit about three times a queue.
    static constexpr int kRequestPercent = 35;
    // An input whose capture, running when this unit starts, plays on here:
    // the output then runs on the capture's connection and thread, and is
    // served in the capture's wake-ups, after the capture has read what came.
    // The server asks it for kFedRequestMilliseconds at a time, and its queue
    // is topped up at the wake-ups, so it must outlast the interval between
    // them. Its first fill (the whole queue) is silence: the input is read
    // from the next request on, a request at a time, close behind the newest
    // sound. None: the output has a connection of its own.
    static constexpr int kFedRequestMilliseconds = 20;
    void setFedBy(const HalInputUnit *input) { mFedBy = input; }
    void setFailureHandler(FailureHandler handler) { mFailureHandler = std::move(handler); }

    // After initialize(); from the owner's thread.
    Error start();
    void stop();
    bool isRunning() const { return mStream != nullptr; }

    // The frames played since start, and when the next one sounds (steady clock).
    qint64 renderedFrames() const { return mRenderedFrames.load(std::memory_order_acquire); }
    qint64 nextFrameHeardAtNanoseconds() const { return mNextHeardAt.load(std::memory_order_acquire); }
    // How often the device ran dry since start: the stream's thread came too
    // late with the next slice.
    quint64 underflows() const;
    // What the render thread told since the last call.
    RenderMessageQueue &renderMessages() { return mMessages; }

protected:
    explicit HalOutputUnit(quint32 subType);
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &) override {}

private:
    Result<QString> deviceToOpen() const;
    void renderInto(float *samples, qsizetype frames, qint64 heardAt);

    QString mDevice;
    int mLatencyMilliseconds = 20;
    const HalInputUnit *mFedBy = nullptr;
    FailureHandler mFailureHandler;
    AudioBuffers mSlice;
    std::atomic<qint64> mRenderedFrames = 0;
    qint64 mSilentFrames = 0;
    std::atomic<qint64> mNextHeardAt = 0;
    RenderMessageQueue mMessages;
    std::unique_ptr<MainThreadRelay> mRelay;
    std::unique_ptr<SoundPlaybackStream> mStream;
};

} // namespace platform
