/*
 * Gives audio units their common machinery and AudioBuffers its storage. Sound is pulled: render()
 * checks the request and calls the subclass's process(), which may call pullInput() to have a
 * connected unit or a callback fill an input's buffers, and so on up the chain. Formats and
 * callbacks can change only while the unit is uninitialized, and initialize() makes input buffers
 * for the longest slice render() accepts. Sources, parameter values and the bypass flag are
 * atomics, so they can change between or during renders.
 */
#include "platform/audio/AudioUnit.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// How many render() calls are nested on this thread: 3 while a unit pulls a second that pulls a
// third.
constinit thread_local int tRenderDepth = 0;
}

QString fourCharText(quint32 code)
{
    QString text;
    // The highest byte comes first: 0x61626364 gives "abcd".
    for (int shift = 24; shift >= 0; shift -= 8)
        text += QChar(char((code >> shift) & 0xff));
    return text;
}

QString AudioComponentDescription::toString() const
{
    return QStringLiteral("'%1' '%2' '%3'").arg(fourCharText(componentType), fourCharText(componentSubType), fourCharText(componentManufacturer));
}

// The pointers are only sized here and then set by point(); copied ones would lead into the other
// object's storage.
AudioBuffers::AudioBuffers(const AudioBuffers &other) : mStorage(other.mStorage), mPointers(other.mPointers.size()), mCapacity(other.mCapacity), mFrames(other.mFrames)
{
    point();
}

AudioBuffers &AudioBuffers::operator=(const AudioBuffers &other)
{
    mStorage = other.mStorage;
    mPointers.resize(other.mPointers.size());
    mCapacity = other.mCapacity;
    mFrames = other.mFrames;
    point();
    return *this;
}

void AudioBuffers::allocate(int channels, qsizetype capacityFrames)
{
    mCapacity = std::max<qsizetype>(0, capacityFrames);
    // One block holds the channels one after another, each `capacity` samples long: with 512
    // frames, channel 1 starts at sample 512. Old contents are lost, and negative sizes count as
    // 0.
    mStorage.assign(size_t(std::max(0, channels)) * size_t(mCapacity), 0.0f);
    mPointers.resize(size_t(std::max(0, channels)));
    mFrames = std::min(mFrames, mCapacity);
    point();
}

void AudioBuffers::point()
{
    for (size_t i = 0; i < mPointers.size(); ++i)
        mPointers[i] = mStorage.data() + i * size_t(mCapacity);
}

void AudioBuffers::silence()
{
    for (float *samples : mPointers)
        std::memset(samples, 0, size_t(mFrames) * sizeof(float));
}

void AudioBuffers::scale(float gain)
{
    if (gain == 1.0f)
        return;
    for (float *samples : mPointers)
        for (qsizetype i = 0; i < mFrames; ++i)
            samples[i] *= gain;
}

AudioUnit::AudioUnit(AudioComponentDescription description, int inputBuses, int outputBuses)
    : mDescription(description), mOutputFormats(size_t(std::max(0, outputBuses)))
{
    // An Input holds atomics, which cannot be moved, so the vector keeps pointers to them.
    for (int bus = 0; bus < inputBuses; ++bus)
        mInputs.push_back(std::make_unique<Input>());
}

AudioUnit::~AudioUnit() = default;

AudioFormat AudioUnit::inputFormat(int bus) const
{
    return isValidBus(bus, inputBusCount()) ? mInputs[size_t(bus)]->format : AudioFormat {};
}

AudioFormat AudioUnit::outputFormat(int bus) const
{
    return isValidBus(bus, outputBusCount()) ? mOutputFormats[size_t(bus)] : AudioFormat {};
}

bool AudioUnit::acceptsFormat(AudioScope, int, const AudioFormat &format) const
{
    return format.sampleRate > 0 && format.channels > 0;
}

AudioStatus AudioUnit::setInputFormat(int bus, const AudioFormat &format)
{
    if (!isValidBus(bus, inputBusCount()))
        return audiostatus::kInvalidElement;
    if (mInitialized)
        return audiostatus::kCannotDoInCurrentContext;
    if (!acceptsFormat(AudioScope::Input, bus, format))
        return audiostatus::kFormatNotSupported;
    mInputs[size_t(bus)]->format = format;
    return audiostatus::kNoError;
}

AudioStatus AudioUnit::setOutputFormat(int bus, const AudioFormat &format)
{
    if (!isValidBus(bus, outputBusCount()))
        return audiostatus::kInvalidElement;
    if (mInitialized)
        return audiostatus::kCannotDoInCurrentContext;
    if (!acceptsFormat(AudioScope::Output, bus, format))
        return audiostatus::kFormatNotSupported;
    mOutputFormats[size_t(bus)] = format;
    return audiostatus::kNoError;
}

AudioStatus AudioUnit::connectInput(int bus, AudioUnit *source, int sourceBus)
{
    if (!isValidBus(bus, inputBusCount()) || !source || !isValidBus(sourceBus, source->outputBusCount()))
        return audiostatus::kInvalidElement;
    Input &input = *mInputs[size_t(bus)];
    // renderInput() prefers a callback, so a source set beside one would never be heard.
    if (input.callback)
        return audiostatus::kCannotDoInCurrentContext;
    // The bus is stored before the source: a render that loads the new source then also sees a bus
    // number that goes with it.
    input.sourceBus = sourceBus;
    input.source = source;
    return audiostatus::kNoError;
}

AudioStatus AudioUnit::setInputCallback(int bus, InputCallback callback)
{
    if (!isValidBus(bus, inputBusCount()))
        return audiostatus::kInvalidElement;
    // The render reads the callback without synchronization, so it is replaced only while the unit
    // cannot render.
    if (mInitialized)
        return audiostatus::kCannotDoInCurrentContext;
    mInputs[size_t(bus)]->source = nullptr;
    mInputs[size_t(bus)]->callback = std::move(callback);
    return audiostatus::kNoError;
}

AudioStatus AudioUnit::disconnectInput(int bus)
{
    if (!isValidBus(bus, inputBusCount()))
        return audiostatus::kInvalidElement;
    mInputs[size_t(bus)]->source = nullptr;
    // On an initialized unit only the atomic source is cleared; a callback stays in place and goes
    // on feeding the bus.
    if (!mInitialized)
        mInputs[size_t(bus)]->callback = nullptr;
    return audiostatus::kNoError;
}

bool AudioUnit::isInputConnected(int bus) const
{
    return isValidBus(bus, inputBusCount()) && (mInputs[size_t(bus)]->source || mInputs[size_t(bus)]->callback);
}

void AudioUnit::declareParameter(quint32 id, AudioScope scope, quint32 element, float value, float minimum, float maximum)
{
    mParameters.push_back(std::unique_ptr<Parameter>(new Parameter { id, scope, element, minimum, maximum, value }));
}

const AudioUnit::Parameter *AudioUnit::findParameter(quint32 id, AudioScope scope, quint32 element) const
{
    const auto found = std::find_if(mParameters.begin(), mParameters.end(), [&](const std::unique_ptr<Parameter> &parameter) {
        return parameter->id == id && parameter->scope == scope && parameter->element == element;
    });
    return found == mParameters.end() ? nullptr : found->get();
}

AudioStatus AudioUnit::setParameter(quint32 id, AudioScope scope, quint32 element, float value)
{
    auto *parameter = const_cast<Parameter *>(findParameter(id, scope, element));
    if (!parameter)
        return audiostatus::kInvalidParameter;
    // Out-of-range values are clamped, not refused: in a range of 0 to 24, 30 is stored as 24. The
    // store comes first, so that parameterDidChange() can already read the new value.
    parameter->value.store(std::clamp(value, parameter->minimum, parameter->maximum), std::memory_order_relaxed);
    parameterDidChange(id, scope, element);
    return audiostatus::kNoError;
}

AudioStatus AudioUnit::setIntegerProperty(quint32, AudioScope, quint32, quint32)
{
    return audiostatus::kInvalidProperty;
}

std::optional<quint32> AudioUnit::integerProperty(quint32, AudioScope, quint32) const
{
    return std::nullopt;
}

std::optional<float> AudioUnit::parameter(quint32 id, AudioScope scope, quint32 element) const
{
    const Parameter *parameter = findParameter(id, scope, element);
    if (!parameter)
        return std::nullopt;
    return parameter->value.load(std::memory_order_relaxed);
}

// An undeclared parameter reads as 0 here, where parameter() would return nothing.
float AudioUnit::parameterValue(quint32 id, AudioScope scope, quint32 element) const
{
    const Parameter *parameter = findParameter(id, scope, element);
    return parameter ? parameter->value.load(std::memory_order_relaxed) : 0.0f;
}

AudioStatus AudioUnit::setBypass(bool bypass)
{
    // A unit without inputs, such as a generator, has nothing to pass through.
    if (mInputs.empty())
        return audiostatus::kInvalidProperty;
    mBypass.store(bypass, std::memory_order_relaxed);
    return audiostatus::kNoError;
}

bool AudioUnit::canPassThrough(int outputBus) const
{
    // The input is rendered straight into the output's buffers, so both formats must be equal;
    // otherwise process() runs even with bypass on. The connection test comes first because it
    // also keeps units without inputs from reaching mInputs[0].
    return mBypass.load(std::memory_order_relaxed) && isInputConnected(0) && mInputs[0]->format == mOutputFormats[size_t(outputBus)];
}

// What an input bus reads, into any buffers of its channels.
AudioStatus AudioUnit::renderInput(int bus, AudioBuffers &buffers, qint64 sampleTime)
{
    Input &input = *mInputs[size_t(bus)];
    if (input.callback)
        return input.callback(buffers, sampleTime);
    // Loaded once, so that a disconnect during the call cannot turn the pointer null between the
    // test and its use.
    AudioUnit *source = input.source.load(std::memory_order_acquire);
    if (!source) {
        // The buffers are valid silence even though the status reports an error.
        buffers.silence();
        return audiostatus::kNoConnection;
    }
    return source->render(input.sourceBus.load(std::memory_order_relaxed), buffers, sampleTime);
}

AudioStatus AudioUnit::initialize()
{
    if (mInitialized)
        return audiostatus::kNoError;
    for (const std::unique_ptr<Input> &input : mInputs)
        input->buffers.allocate(input->format.channels, kMaximumFramesPerSlice);
    // The input buffers exist by the time prepare() runs. If it fails, the unit stays
    // uninitialized, render() keeps refusing, and initialize() can be tried again.
    if (const AudioStatus status = prepare())
        return status;
    mInitialized = true;
    return audiostatus::kNoError;
}

void AudioUnit::uninitialize()
{
    mInitialized = false;
}

// Fills the bus's own buffers instead of the caller's, so a unit may pull another number of frames
// than it gives; `frames` must stay within kMaximumFramesPerSlice, the capacity they were
// allocated with.
AudioStatus AudioUnit::pullInput(int bus, qsizetype frames, qint64 sampleTime)
{
    Input &input = *mInputs[size_t(bus)];
    input.buffers.setFrames(frames);
    return renderInput(bus, input.buffers, sampleTime);
}

AudioStatus AudioUnit::render(int outputBus, AudioBuffers &buffers, qint64 sampleTime)
{
    if (!mInitialized)
        return audiostatus::kUninitialized;
    if (!isValidBus(outputBus, outputBusCount()) || buffers.channels() != mOutputFormats[size_t(outputBus)].channels)
        return audiostatus::kInvalidElement;
    if (buffers.frames() > kMaximumFramesPerSlice)
        return audiostatus::kTooManyFramesToProcess;
    // Raised only after the checks, so the early returns have nothing to undo; both notifications
    // run inside it and see isRenderThread() as true.
    ++tRenderDepth;
    if (mNotification)
        mNotification(RenderPhase::PreRender, outputBus, buffers, sampleTime);
    const AudioStatus status = canPassThrough(outputBus) ? renderInput(0, buffers, sampleTime) : process(outputBus, buffers, sampleTime);
    // Also called when rendering failed; the status is returned unchanged afterwards.
    if (mNotification)
        mNotification(RenderPhase::PostRender, outputBus, buffers, sampleTime);
    --tRenderDepth;
    return status;
}

bool AudioUnit::isRenderThread()
{
    return tRenderDepth > 0;
}

} // namespace platform
