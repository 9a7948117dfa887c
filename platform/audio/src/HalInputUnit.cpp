/*
 * Captures from a sound device, or from a sink's monitor, for the units that render from it. On
 * the capture's thread, captured splits the interleaved samples into slices and stores them in
 * mRing under a running sample time; process fetches them from there by sample time. prepare has
 * to size the slice and the ring before start opens the stream, and stop ends the capture by
 * destroying it.
 */
#include "platform/audio/HalInputUnit.h"

#include "MainThreadRelay.h"
#include "platform/sound/SoundServer.h"

#include <cmath>
#include <cstring>

namespace platform {

HalInputUnit::HalInputUnit()
    : AudioUnit({ audiocodes::kTypeOutput, audiocodes::kSubTypeHalOutput, audiocodes::kManufacturerSystem, 0, 0 }, 0, 1),
      mRelay(std::make_unique<MainThreadRelay>())
{
}

HalInputUnit::~HalInputUnit()
{
    // The stream goes first, while the ring, the slice and the relay that its callbacks use still
    // exist.
    stop();
}

void HalInputUnit::setDevice(const QString &device, bool fromSinkMonitor)
{
    mDevice = device;
    mFromSinkMonitor = fromSinkMonitor;
}

AudioStatus HalInputUnit::prepare()
{
    const AudioFormat format = outputFormat(0);
    mSlice.allocate(format.channels, kMaximumFramesPerSlice);
    // Without a size of its own the ring holds one second.
    mRing.allocate(format.channels, mRingFrames > 0 ? mRingFrames : qsizetype(format.sampleRate));
    return audiostatus::kNoError;
}

Error HalInputUnit::start()
{
    if (!isInitialized())
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("the input unit is not initialised"));
    if (mStream)
        return {};
    const AudioFormat format = outputFormat(0);
    SoundCaptureSettings settings { mDevice, mFromSinkMonitor, format.channels, int(std::lround(format.sampleRate)),
                                    QStringLiteral("Pixmosa play-through"), mChannelMap, kPieceMilliseconds, kWakeMilliseconds };
    // Reset before the stream opens, since its thread uses both from then on.
    mCaptured = 0;
    mRing.clear();
    // The relay carries the failure to the thread that made this unit, and drops it if the unit is
    // gone by then.
    auto failed = [this](const Error &error) {
        mRelay->post([this, error] {
            if (mFailureHandler)
                mFailureHandler(error);
        });
    };
    Result<std::unique_ptr<SoundCaptureStream>> stream = SoundServer::shared().openCaptureStream(
        settings,
        [this](const SoundBuffer &buffer) {
            captured(buffer.samples.data(), buffer.channels, buffer.frames(), buffer.capturedAtNanoseconds, buffer.sampleRate);
        },
        failed);
    if (!stream)
        return stream.error();
    mStream = std::move(stream).value();
    return {};
}

void HalInputUnit::stop()
{
    mStream.reset();
}

// On the capture's thread.
void HalInputUnit::captured(const float *samples, int channels, qsizetype frames, qint64 capturedAt, int sampleRate)
{
    const int ours = mSlice.channels();
    qsizetype done = 0;
    while (done < frames) {
        // mSlice has room for kMaximumFramesPerSlice, so longer pieces are cut up.
        const qsizetype slice = std::min(kMaximumFramesPerSlice, frames - done);
        mSlice.setFrames(slice);
        const float *from = samples + done * channels;
        for (int channel = 0; channel < ours; ++channel) {
            float *to = mSlice.channel(channel);
            // A capture with fewer channels than the unit repeats its last one: mono fills both
            // sides of a stereo slice.
            const int source = std::min(channel, channels - 1);
            for (qsizetype i = 0; i < slice; ++i)
                to[i] = from[i * channels + source];
        }
        const qint64 sampleTime = mCaptured.load(std::memory_order_relaxed);
        // The observer gets the time of the slice's own first frame: 480 frames into a piece at
        // 48000 Hz adds 10 ms.
        if (mObserver)
            mObserver(mSlice, sampleTime, capturedAt + qint64(double(done) * 1e9 / sampleRate));
        mRing.store(mSlice, slice, sampleTime);
        // Released after the store into the ring, so that a thread acquiring the count finds those
        // frames there.
        mCaptured.store(sampleTime + slice, std::memory_order_release);
        done += slice;
    }
}

AudioStatus HalInputUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    const SampleTimeRing::Status status = mRing.fetch(buffers, buffers.frames(), sampleTime);
    if (status != SampleTimeRing::kOk)
        buffers.silence();
    return AudioStatus(status);
}

} // namespace platform
