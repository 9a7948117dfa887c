#pragma once

#include "platform/audio/HalInputUnit.h"

#include <memory>

class SonvexAudioInputObserver;
namespace platform {
class SoundDeviceDirectory;
}

// Captures one input device (a source, or a sink's monitor) at the rate
// its user asks for, keeps it by sample time and hands each slice to its
// observer; a later change of the device's own rate asks the observer for a
// restart. Devices are the numbers of the device list, 0 the default input.
// Driven on the main thread.
class SonvexDeviceAudioInput
{
public:
    // The rate taken when the asked one cannot be.
    static constexpr double kFallbackSampleRate = 44100;

    explicit SonvexDeviceAudioInput(quint32 device) : mDevice(device) {}
    ~SonvexDeviceAudioInput();
    SonvexDeviceAudioInput(const SonvexDeviceAudioInput &) = delete;
    SonvexDeviceAudioInput &operator=(const SonvexDeviceAudioInput &) = delete;

    // The capture at `rate` (none: the fallback), the device's facts and its
    // listener; 0, or the status that stopped it.
    qint32 prepareWithOutputSampleRate(double rate);
    // The observer is kept by the caller while the input runs.
    platform::Error startAudio(SonvexAudioInputObserver *observer);
    void stopAudio();
    bool isRunning() const { return mUnit && mUnit->isRunning(); }
    void destroy();
    void setFailureHandler(platform::HalInputUnit::FailureHandler handler) { mFailureHandler = std::move(handler); }

    quint32 inputDevice() const { return mDevice; }
    // What the observer receives.
    const platform::AudioFormat &deviceStreamDescription() const { return mFormat; }
    quint32 bufferFrameSize() const { return mBufferFrames; }
    // Seconds of one of the device's buffers.
    double frameDuration() const { return mFormat.sampleRate > 0 ? double(mBufferFrames) / mFormat.sampleRate : 0; }
    // The frames kept by sample time, while prepared.
    const platform::SampleTimeRing &ring() const { return mUnit->ring(); }
    // The device's unit, while prepared.
    const platform::HalInputUnit *unit() const { return mUnit.get(); }
    void checkInputSampleRateAndRestart();

private:
    quint32 resolvedDevice() const;
    void addDeviceListeners();

    quint32 mDevice;
    platform::AudioFormat mFormat { 0, 0 };
    quint32 mBufferFrames = 0;
    double mPreviousInputSampleRate = 0;
    SonvexAudioInputObserver *mObserver = nullptr;
    platform::HalInputUnit::FailureHandler mFailureHandler;
    std::unique_ptr<platform::HalInputUnit> mUnit;
    std::unique_ptr<platform::SoundDeviceDirectory> mDirectory;
};
