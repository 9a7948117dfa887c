/*
 * Converts the sample rate and the channel layout of its input. prepareResampler decides the path:
 * with equal rates mResampler stays null and process only pulls the input and copies channels,
 * otherwise ResamplingUnit's process runs the conversion. The resampler is created for the
 * output's channel count, so it works on channels that are already mapped.
 */
#include "platform/audio/FormatConverterUnit.h"
#include "DspLibraries.h"

#include <soxr.h>

#include <cstring>

namespace platform {

FormatConverterUnit::FormatConverterUnit()
    : ResamplingUnit({ audiocodes::kTypeFormatConverter, audiocodes::kSubTypeConverter, audiocodes::kManufacturerSystem, 0, 2 })
{
}

FormatConverterUnit::~FormatConverterUnit()
{
    if (mResampler)
        soxr_delete(mResampler);
}

AudioStatus FormatConverterUnit::setChannelMap(std::vector<int> map)
{
    // The map is read without a lock while rendering, so it may change only while the unit is
    // uninitialised.
    if (isInitialized())
        return audiostatus::kCannotDoInCurrentContext;
    mChannelMap = std::move(map);
    return audiostatus::kNoError;
}

void FormatConverterUnit::mapChannels(const AudioBuffers &input, qsizetype frames, float *const *destination, qsizetype offset) const
{
    if (mChannelMap.empty()) {
        ResamplingUnit::mapChannels(input, frames, destination, offset);
        return;
    }
    for (int channel = 0; channel < outputFormat(0).channels; ++channel) {
        // An output channel past the map's end, or one whose source does not exist, is silent.
        // With the map { 1 } and stereo on both sides, output 0 gets input 1 and output 1 gets
        // zeros.
        const int from = size_t(channel) < mChannelMap.size() ? mChannelMap[size_t(channel)] : -1;
        if (from >= 0 && from < input.channels())
            std::memcpy(destination[channel] + offset, input.channel(from), size_t(frames) * sizeof(float));
        else
            std::memset(destination[channel] + offset, 0, size_t(frames) * sizeof(float));
    }
}

AudioStatus FormatConverterUnit::process(int outputBus, AudioBuffers &buffers, qint64 sampleTime)
{
    if (mResampler)
        return ResamplingUnit::process(outputBus, buffers, sampleTime);
    const AudioStatus status = pullInput(0, buffers.frames(), sampleTime);
    mapChannels(inputBuffers(0), buffers.frames(), buffers.channelPointers(), 0);
    return status;
}

AudioStatus FormatConverterUnit::prepareResampler()
{
    // Preparing again may follow a change of format, so the old resampler goes first; null then
    // stands for equal rates.
    if (mResampler)
        soxr_delete(mResampler);
    mResampler = nullptr;
    if (inputFormat(0).sampleRate == outputFormat(0).sampleRate)
        return audiostatus::kNoError;
    // The _S types are split: one pointer per channel, as the buffers are laid out.
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    mResampler = soxr_create(inputFormat(0).sampleRate, outputFormat(0).sampleRate, unsigned(outputFormat(0).channels), &error, &io,
                             &quality, nullptr);
    findSoxrRenderFunctions();
    return mResampler && !error ? audiostatus::kNoError : audiostatus::kFormatNotSupported;
}

double FormatConverterUnit::inputFramesPerOutputFrame() const
{
    // From 48000 to 44100 Hz this is about 1.088.
    return inputFormat(0).sampleRate / outputFormat(0).sampleRate;
}

void FormatConverterUnit::resample(const float *const *input, size_t &inputFrames, float *const *output, size_t &outputFrames)
{
    // The counts come in as the frames offered and the room for them, and go out as the frames
    // used and made.
    if (!mResampler) {
        const size_t frames = std::min(inputFrames, outputFrames);
        for (int channel = 0; channel < outputFormat(0).channels; ++channel)
            std::memcpy(output[channel], input[channel], frames * sizeof(float));
        inputFrames = outputFrames = frames;
        return;
    }
    size_t taken = 0;
    size_t given = 0;
    soxr_process(mResampler, input, inputFrames, &taken, const_cast<float **>(output), outputFrames, &given);
    inputFrames = taken;
    outputFrames = given;
}

} // namespace platform
