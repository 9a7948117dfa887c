/*
 * Plays what its input renders on a sound device. start finds the device and opens a stream, whose
 * thread then calls renderInto for each request; that renders in slices and interleaves them into
 * the server's memory. mRenderedFrames is the running sample time and mNextHeardAt the moment the
 * current slice will be heard, both published for other threads. prepare has to come before start,
 * since renderInto works in mSlice.
 */
#include "platform/audio/HalOutputUnit.h"

#include "MainThreadRelay.h"
#include "platform/audio/HalInputUnit.h"
#include "platform/sound/SoundServer.h"

#include <algorithm>
#include <cmath>

namespace platform {

HalOutputUnit::HalOutputUnit(quint32 subType)
    : EffectUnit({ audiocodes::kTypeOutput, subType, audiocodes::kManufacturerSystem, 0, 0 }), mRelay(std::make_unique<MainThreadRelay>())
{
}

HalOutputUnit::~HalOutputUnit()
{
    // Ended here, while the slice and the counters that the render callback uses still exist.
    stop();
}

std::unique_ptr<HalOutputUnit> HalOutputUnit::halOutput()
{
    return std::unique_ptr<HalOutputUnit>(new HalOutputUnit(audiocodes::kSubTypeHalOutput));
}

std::unique_ptr<HalOutputUnit> HalOutputUnit::defaultOutput()
{
    return std::unique_ptr<HalOutputUnit>(new HalOutputUnit(audiocodes::kSubTypeDefaultOutput));
}

AudioStatus HalOutputUnit::prepare()
{
    mSlice.allocate(outputFormat(0).channels, kMaximumFramesPerSlice);
    return audiostatus::kNoError;
}

Result<QString> HalOutputUnit::deviceToOpen() const
{
    // Only a default output without a device of its own asks the server; otherwise mDevice is
    // returned, even when empty. The question is put at each start, so a default that changes
    // during playback counts from the next start.
    if (description().componentSubType != audiocodes::kSubTypeDefaultOutput || !mDevice.isEmpty())
        return mDevice;
    Result<std::unique_ptr<SoundDeviceDirectory>> directory = SoundServer::shared().openDeviceDirectory();
    if (!directory)
        return directory.error();
    Result<SoundDefaults> defaults = (*directory)->defaults();
    if (!defaults)
        return defaults.error();
    return defaults->output;
}

Error HalOutputUnit::start()
{
    if (!isInitialized())
        return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("the output unit is not initialised"));
    if (mStream)
        return {};
    const Result<QString> device = deviceToOpen();
    if (!device)
        return device.error();
    SoundPlaybackSettings settings { *device, outputFormat(0).channels, int(std::lround(outputFormat(0).sampleRate)),
                                     mLatencyMilliseconds, QStringLiteral("Pixmosa play-through") };
    // Looked up at this moment: when the feeding unit has no capture stream, the settings are
    // those of an unfed output.
    settings.fedBy = mFedBy ? mFedBy->captureStream() : nullptr;
    settings.requestMilliseconds = settings.fedBy ? kFedRequestMilliseconds : mLatencyMilliseconds * kRequestPercent / 100;
    mRenderedFrames = 0;
    // A fed output begins with its latency's worth of silence: 20 ms at 48000 Hz are 960 frames.
    // Both counters are set before the stream opens, because its thread changes them from then on.
    mSilentFrames = settings.fedBy ? qint64(mLatencyMilliseconds) * settings.sampleRate / 1000 : 0;
    auto failed = [this](const Error &error) {
        mRelay->post([this, error] {
            if (mFailureHandler)
                mFailureHandler(error);
        });
    };
    Result<std::unique_ptr<SoundPlaybackStream>> stream = SoundServer::shared().openPlaybackStream(
        settings, [this](float *samples, qsizetype frames, qint64 heardAt) { renderInto(samples, frames, heardAt); }, failed);
    if (!stream)
        return stream.error();
    mStream = std::move(stream).value();
    return {};
}

void HalOutputUnit::stop()
{
    mStream.reset();
}

quint64 HalOutputUnit::underflows() const
{
    return mStream ? mStream->underflows() : 0;
}

// On the stream's thread: the input in slices (after a fed output's silent
// first fill), interleaved into the server's memory.
void HalOutputUnit::renderInto(float *samples, qsizetype frames, qint64 heardAt)
{
    const int channels = mSlice.channels();
    const double rate = outputFormat(0).sampleRate;
    qsizetype done = 0;
    while (done < frames) {
        const bool silent = mSilentFrames > 0;
        // The silence left also limits the slice, so that no slice mixes silence with input. With
        // 100 silent frames left and 480 asked for, 100 silent frames come first and rendering
        // begins at frame 100, given a slice limit above that.
        const qsizetype slice = std::min({ kMaximumFramesPerSlice, frames - done, silent ? qsizetype(mSilentFrames) : frames });
        mSlice.setFrames(slice);
        const qint64 sampleTime = mRenderedFrames.load(std::memory_order_relaxed);
        // Stored before the render, so that whatever reads it meanwhile gets this slice's time and
        // not the last one's.
        mNextHeardAt.store(heardAt + qint64(double(done) * 1e9 / rate), std::memory_order_release);
        if (silent) {
            mSlice.silence();
            mSilentFrames -= slice;
        } else if (const AudioStatus status = render(0, mSlice, sampleTime)) {
            // A failed render is played as silence and its frames still count, which keeps the
            // sample time in step with the device. The status is queued, so that it is not handled
            // on the stream's thread.
            mSlice.silence();
            mMessages.push({ kInputFailed, status });
        }
        float *into = samples + done * channels;
        for (qsizetype i = 0; i < slice; ++i)
            for (int channel = 0; channel < channels; ++channel)
                into[i * channels + channel] = mSlice.channel(channel)[i];
        // The silent first fill counts too: after 960 silent frames the input is first asked for
        // sample time 960.
        mRenderedFrames.store(sampleTime + slice, std::memory_order_release);
        done += slice;
    }
}

} // namespace platform
