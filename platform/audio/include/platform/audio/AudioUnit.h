#pragma once

#include "platform/audio/AudioBuffers.h"
#include "platform/audio/AudioComponentDescription.h"
#include "platform/foundation/Error.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The statuses of the units' calls: 0 is success.
using AudioStatus = qint32;
namespace audiostatus {
constexpr AudioStatus kNoError = 0;
constexpr AudioStatus kInvalidProperty = -10879;
constexpr AudioStatus kInvalidParameter = -10878;
constexpr AudioStatus kNoConnection = -10876;
constexpr AudioStatus kTooManyFramesToProcess = -10874;
constexpr AudioStatus kFormatNotSupported = -10868;
constexpr AudioStatus kUninitialized = -10867;
constexpr AudioStatus kInvalidElement = -10877;
constexpr AudioStatus kCannotDoInCurrentContext = -10863;
constexpr AudioStatus kInvalidPropertyValue = -10851;
} // namespace audiostatus

// The format of a bus: float samples, one buffer per channel.
struct AudioFormat
{
    double sampleRate = 48000;
    int channels = 2;
    bool operator==(const AudioFormat &) const = default;
};

enum class AudioScope {
    Global,
    Input,
    Output,
};

// Which side of a slice a render notification is told.
enum class RenderPhase {
    PreRender,
    PostRender,
};

// An audio unit: input buses, each fed by another unit's output bus or by a
// callback, output buses of a format, parameters by id, scope and element,
// and a render that pulls its inputs. Set up (formats, connections of a
// stopped graph, the notification) on one thread, then initialised; render()
// runs on the render thread and takes no lock, allocates nothing and logs
// nothing. Parameters are atomics, set from any thread.
class AudioUnit
{
public:
    // Fills `buffers` (its frames set) for the slice starting at `sampleTime`.
    using InputCallback = std::function<AudioStatus(AudioBuffers &buffers, qint64 sampleTime)>;
    using RenderNotification = std::function<void(RenderPhase phase, int outputBus, AudioBuffers &buffers, qint64 sampleTime)>;

    virtual ~AudioUnit();
    AudioUnit(const AudioUnit &) = delete;
    AudioUnit &operator=(const AudioUnit &) = delete;

    const AudioComponentDescription &description() const { return mDescription; }
    int inputBusCount() const { return int(mInputs.size()); }
    int outputBusCount() const { return int(mOutputFormats.size()); }

    AudioFormat inputFormat(int bus) const;
    AudioFormat outputFormat(int bus) const;
    // Before initialize(): kFormatNotSupported for a format the unit does not
    // take, kInvalidElement for a bus it has not.
    virtual AudioStatus setInputFormat(int bus, const AudioFormat &format);
    virtual AudioStatus setOutputFormat(int bus, const AudioFormat &format);

    // The input bus reads `sourceBus` of `source` (kept by the caller), or
    // the callback; one replaces the other.
    AudioStatus connectInput(int bus, AudioUnit *source, int sourceBus);
    AudioStatus setInputCallback(int bus, InputCallback callback);
    AudioStatus disconnectInput(int bus);
    bool isInputConnected(int bus) const;

    AudioStatus setParameter(quint32 id, AudioScope scope, quint32 element, float value);
    // Nothing for a parameter the unit has not.
    std::optional<float> parameter(quint32 id, AudioScope scope = AudioScope::Global, quint32 element = 0) const;

    // Whole-number properties (a band count), from the thread that sets the
    // unit up; kInvalidProperty for a property the unit has not.
    virtual AudioStatus setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value);
    virtual std::optional<quint32> integerProperty(quint32 id, AudioScope scope, quint32 element) const;

    // A bypassed unit plays its first input unchanged, when that input has
    // the output's format; from any thread. kInvalidProperty for a unit
    // without inputs.
    AudioStatus setBypass(bool bypass);
    bool isBypassed() const { return mBypass.load(std::memory_order_relaxed); }

    // Told before and after every slice the unit renders of an output bus, on the render thread.
    void setRenderNotification(RenderNotification notification) { mNotification = std::move(notification); }

    // Makes the unit ready to render in its formats.
    AudioStatus initialize();
    void uninitialize();
    bool isInitialized() const { return mInitialized; }

    // Renders `buffers.frames()` frames (at most kMaximumFramesPerSlice) of
    // an output bus, in its channels.
    AudioStatus render(int outputBus, AudioBuffers &buffers, qint64 sampleTime);
    // Whether the calling thread is inside some unit's render().
    static bool isRenderThread();

protected:
    AudioUnit(AudioComponentDescription description, int inputBuses, int outputBuses);

    // A parameter the unit has, with its first value (in the constructor).
    void declareParameter(quint32 id, AudioScope scope, quint32 element, float value, float minimum, float maximum);
    float parameterValue(quint32 id, AudioScope scope = AudioScope::Global, quint32 element = 0) const;

    // After a parameter took a new value, on the thread that set it (never
    // the render thread): units that derive state from their parameters
    // (filter coefficients) make it here.
    virtual void parameterDidChange(quint32 /*id*/, AudioScope /*scope*/, quint32 /*element*/) {}
    // What the unit sets up for its formats (buffers, resamplers).
    virtual AudioStatus prepare() { return audiostatus::kNoError; }
    virtual AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) = 0;
    // Whether the unit takes this format on that side; any by default.
    virtual bool acceptsFormat(AudioScope scope, int bus, const AudioFormat &format) const;

    // Pulls `frames` frames of an input bus into its own buffers.
    AudioStatus pullInput(int bus, qsizetype frames, qint64 sampleTime);
    AudioBuffers &inputBuffers(int bus) { return mInputs[size_t(bus)]->buffers; }
    // Renders an input bus straight into `buffers` (in that input's channels).
    AudioStatus renderInput(int bus, AudioBuffers &buffers, qint64 sampleTime);

private:
    struct Input
    {
        AudioFormat format;
        std::atomic<AudioUnit *> source = nullptr;
        std::atomic<int> sourceBus = 0;
        InputCallback callback;
        AudioBuffers buffers;
    };
    struct Parameter
    {
        quint32 id;
        AudioScope scope;
        quint32 element;
        float minimum;
        float maximum;
        std::atomic<float> value;
    };
    const Parameter *findParameter(quint32 id, AudioScope scope, quint32 element) const;
    bool isValidBus(int bus, int count) const { return bus >= 0 && bus < count; }
    bool canPassThrough(int outputBus) const;

    AudioComponentDescription mDescription;
    std::vector<std::unique_ptr<Input>> mInputs;
    std::vector<AudioFormat> mOutputFormats;
    std::vector<std::unique_ptr<Parameter>> mParameters;
    RenderNotification mNotification;
    bool mInitialized = false;
    std::atomic<bool> mBypass = false;
};

} // namespace platform
