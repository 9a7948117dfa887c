#pragma once

#include "platform/audio/AudioUnit.h"
#include "platform/audio/SampleTimeRing.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

class MainThreadRelay;
class SoundCaptureStream;

// A graph's input from a device (a source, or what a sink plays): while
// started, what the device records is kept by its sample time (counted in
// frames from the start) and told to the observer, on the capture's thread,
// in slices of at most kMaximumFramesPerSlice; rendering the output bus
// fetches the frames kept at the sample time asked for, silence with the
// ring's status where it has none. What fails on the device reaches the
// failure handler once, on the thread that started the unit.
class HalInputUnit : public AudioUnit
{
public:
    using Observer = std::function<void(AudioBuffers &buffers, qint64 sampleTime, qint64 capturedAtNanoseconds)>;
    using FailureHandler = std::function<void(const Error &error)>;

    // The capture's pieces: what is read from the ring lies well behind the
    // newest sound, so longer pieces cost no latency and wake the unit less.
    static constexpr int kPieceMilliseconds = 40;
    // The capture's thread (and that of an output it feeds) takes in what
    // the server sent at most this often: each wake-up reads a batch of
    // sound and tops the output's queue up from it, which must outlast the
    // interval (see HalOutputUnit::setFedBy).
    static constexpr int kWakeMilliseconds = 60;

    HalInputUnit();
    ~HalInputUnit() override;

    void setDevice(const QString &device, bool fromSinkMonitor);
    const QString &device() const { return mDevice; }
    // The channels' positions, as the sound server names them, that the
    // capture asks for; empty for the server's own order.
    void setChannelMap(QStringList positions) { mChannelMap = std::move(positions); }
    // How many frames the ring keeps (a second at the output's rate by default).
    void setRingFrames(qsizetype frames) { mRingFrames = frames; }
    void setObserver(Observer observer) { mObserver = std::move(observer); }
    void setFailureHandler(FailureHandler handler) { mFailureHandler = std::move(handler); }

    // After initialize(), in the output's format; from the owner's thread.
    Error start();
    void stop();
    bool isRunning() const { return mStream != nullptr; }
    // The device's stream while started.
    SoundCaptureStream *captureStream() const { return mStream.get(); }

    const SampleTimeRing &ring() const { return mRing; }
    qint64 capturedFrames() const { return mCaptured.load(std::memory_order_acquire); }

protected:
    AudioStatus prepare() override;
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;

private:
    void captured(const float *samples, int channels, qsizetype frames, qint64 capturedAt, int sampleRate);

    QString mDevice;
    bool mFromSinkMonitor = false;
    QStringList mChannelMap;
    qsizetype mRingFrames = 0;
    Observer mObserver;
    FailureHandler mFailureHandler;
    AudioBuffers mSlice;
    SampleTimeRing mRing;
    std::atomic<qint64> mCaptured = 0;
    std::unique_ptr<MainThreadRelay> mRelay;
    std::unique_ptr<SoundCaptureStream> mStream;
};

} // namespace platform
