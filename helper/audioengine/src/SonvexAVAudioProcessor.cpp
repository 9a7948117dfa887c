/*
 * Runs blocks of audio through an effect chain that ends in a generic output unit. prepare()
 * builds the chain and publishes that unit once the system reports ready; until then process()
 * returns false and leaves the buffers alone. process() saves the incoming block in mSource, and
 * rendering the output pulls this copy through the effects and writes the result over the caller's
 * buffers. Reloading and muting pass straight to the system and do nothing before one exists.
 */
#include "helper/audioengine/SonvexAVAudioProcessor.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFCallbackSourceUnit.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "platform/audio/GenericOutputUnit.h"

#include <algorithm>
#include <cstring>

namespace {

// As many frames as `to` has room for (silence where `from` has no channel or frames).
void copyFrames(const platform::AudioBuffers &from, platform::AudioBuffers &to)
{
    const qsizetype frames = std::min(to.frames(), from.frames());
    for (int channel = 0; channel < to.channels(); ++channel) {
        float *into = to.channel(channel);
        if (channel < from.channels())
            std::memcpy(into, from.channel(channel), size_t(frames) * sizeof(float));
        // A mono block of 512 frames copied into 1024 stereo frames gives channel 0 its 512
        // samples and 512 zeros, and channel 1 1024 zeros.
        std::fill(into + (channel < from.channels() ? frames : 0), into + to.frames(), 0.0f);
    }
}

} // namespace

SonvexAVAudioProcessor::SonvexAVAudioProcessor(QList<std::shared_ptr<SonvexEffect>> effects) : mEffects(std::move(effects)) {}

SonvexAVAudioProcessor::~SonvexAVAudioProcessor()
{
    *mAlive = false;
    unprepare();
    if (mAudioSystem)
        mAudioSystem->destroySystem();
}

void SonvexAVAudioProcessor::prepare(const platform::AudioFormat &format)
{
    mSupportedFormat = format.channels >= 1 && format.channels <= 8 && format.sampleRate >= 8000;
    if (!mSupportedFormat) {
        qCWarning(lcAudioEngine) << "Unsupported audio format for the processing step:" << format.channels << "channels at" << format.sampleRate << "Hz.";
        return;
    }
    mSource.allocate(format.channels, platform::kMaximumFramesPerSlice);
    // The chain's source copies the slice being processed.
    auto source = std::make_shared<QFCallbackSourceUnit>([this](platform::AudioBuffers &buffers, qint64) {
        copyFrames(mSource, buffers);
        return platform::audiostatus::kNoError;
    });
    std::shared_ptr<QFDestinationUnit> destination = SonvexAudioFactory::genericOutput();
    mAudioSystem = std::make_unique<QFDefaultAudioSystem>(source, destination);
    mAudioSystem->setInputFormatDescription(format);
    mAudioSystem->setOutputFormatDescription(format);
    // The answer may come late, so the lambda holds its own share of the alive flag and looks at
    // it before touching any member.
    mAudioSystem->prepareSystemWithEffects(mEffects, [this, alive = mAlive, destination](bool prepared) {
        if (!*alive || !prepared)
            return;
        if (auto *output = dynamic_cast<platform::GenericOutputUnit *>(destination->engineNode().unit()))
            mOutput.store(output);
    });
}

void SonvexAVAudioProcessor::unprepare()
{
    // Clearing the pointer is enough to make process() decline; the system itself stays until it
    // is replaced or the destructor destroys it.
    mOutput.store(nullptr);
}

bool SonvexAVAudioProcessor::process(platform::AudioBuffers &buffers)
{
    platform::GenericOutputUnit *output = mOutput.load();
    if (!mSupportedFormat || !output)
        return false;
    // The source unit copies from here while the output renders over the buffers.
    mSource.setFrames(buffers.frames());
    copyFrames(buffers, mSource);
    if (output->renderSlice(buffers) != platform::audiostatus::kNoError) {
        // A failed render may have overwritten part of the block, so the saved input goes back and
        // the caller keeps unprocessed sound.
        copyFrames(mSource, buffers);
        return false;
    }
    return true;
}

void SonvexAVAudioProcessor::reload()
{
    if (mAudioSystem)
        mAudioSystem->reloadSystem();
}

void SonvexAVAudioProcessor::mute()
{
    if (mAudioSystem)
        mAudioSystem->muteAllEffects();
}

void SonvexAVAudioProcessor::unmute()
{
    if (mAudioSystem)
        mAudioSystem->unmuteAllEffects();
}
