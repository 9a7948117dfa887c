/*
 * Mixes mono-summed input buses into stereo, placing each by its ears' responses or by plain
 * panning, and adds one shared room. Parameter changes are turned into settings and filters that
 * reach the render thread through PublishedValue. There process() stages a slice of each bus,
 * gathers the slices into blocks of kBlock frames and has renderBlock() mix each full block, while
 * the previously mixed block is played. Filters can be made only after prepare() has set the rate
 * and loaded the responses.
 */
#include "platform/audio/SpatialMixerUnit.h"

#include "BinauralConvolver.h"
#include "HrtfSet.h"
#include "PublishedValue.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstring>

Q_LOGGING_CATEGORY(lcSpatialMixer, "pixmosa.platform.audio.spatialmixer")

namespace platform {

namespace {

constexpr qsizetype kBlock = BinauralConvolver::kBlock;
constexpr float kRoomLevel = 0.3f;

// -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
float fromDecibels(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

// The one-pole low-pass coefficient of a cut-off; 1 at the top of the band.
float smoothingFor(double cutoff, double rate)
{
    // At 48000 Hz this is 21600 Hz and above. Below it, 1000 Hz gives about 0.12, so each frame
    // moves the filter 12 % of the way to its input.
    if (cutoff >= 0.45 * rate)
        return 1.0f;
    return float(1.0 - std::exp(-2.0 * M_PI * cutoff / rate));
}

// Types from 2 up share the largest room.
FeedbackDelayNetwork::Settings roomOfType(quint32 type)
{
    FeedbackDelayNetwork::Settings room;
    room.reverberationTime = type == 0 ? 0.5 : (type == 1 ? 1.2 : 2.2);
    room.delayScale = type == 0 ? 0.6 : (type == 1 ? 1.0 : 1.5);
    room.brightness = 0.6;
    room.density = 0.8;
    return room;
}

} // namespace

// The ears' responses as made on the setting-up thread, and as published to the render thread.
struct SpatialMixerUnit::Filters
{
    // Filters and their versions travel in one value, so the render thread can't see a new version
    // beside an old filter.
    struct Slots
    {
        std::array<BinauralConvolver::Filter, kMaximumBuses> filters;
        // Counts how often a bus's filter has been made; 0 means not yet.
        std::array<quint64, kMaximumBuses> versions {};
    };
    // The full set is kept here because a slot being written may be several publications old: each
    // update copies all buses, not just the changed one.
    std::array<BinauralConvolver::Filter, kMaximumBuses> made;
    std::array<quint64, kMaximumBuses> versions {};
    PublishedValue<Slots> published;
};

// What only the render thread touches, made by prepare().
struct SpatialMixerUnit::Render
{
    BinauralConvolver convolver;
    // Until this is set updateFilter() makes nothing, since the rate is still a default and the
    // convolver has no size.
    bool prepared = false;
    double rate = 48000;
    std::array<std::vector<float>, kMaximumBuses> staged; // a slice of each bus, gained and smoothed
    std::array<std::vector<float>, kMaximumBuses> block;  // the block being filled
    // The low-pass state of each bus, carried from slice to slice so that no step is heard at
    // their borders.
    std::array<float, kMaximumBuses> smoothed {};
    // Whether the bus delivered input for the current slice.
    std::array<bool, kMaximumBuses> live {};
    // The version of the filter the convolver holds for each bus.
    std::array<quint64, kMaximumBuses> seenVersions {};
    std::vector<float> send, blockSend;
    std::vector<float> left, right, panLeft, panRight, roomLeft, roomRight;
    // Frames gathered in the current block; below kBlock whenever process() returns.
    qsizetype fill = 0;
    FeedbackDelayNetwork room;
};

SpatialMixerUnit::SpatialMixerUnit()
    : AudioUnit({ audiocodes::kTypeMixer, audiocodes::kSubType3DMixer, audiocodes::kManufacturerSystem, 0, 2 }, kMaximumBuses, 1),
      mSettings(std::make_unique<PublishedValue<Settings>>()),
      mFilters(std::make_unique<Filters>()),
      mRender(std::make_unique<Render>())
{
    for (quint32 bus = 0; bus < quint32(kMaximumBuses); ++bus) {
        declareParameter(kAzimuth, AudioScope::Input, bus, 0.0f, -180.0f, 180.0f);
        declareParameter(kElevation, AudioScope::Input, bus, 0.0f, -90.0f, 90.0f);
        declareParameter(kDistance, AudioScope::Input, bus, 1.0f, 0.0f, 10000.0f);
        declareParameter(kGain, AudioScope::Input, bus, 0.0f, -120.0f, 20.0f);
        declareParameter(kReverbBlend, AudioScope::Input, bus, 0.0f, 0.0f, 100.0f);
        declareParameter(kOcclusion, AudioScope::Input, bus, 0.0f, -100.0f, 0.0f);
        declareParameter(kObstruction, AudioScope::Input, bus, 0.0f, -100.0f, 0.0f);
        mAlgorithms[bus].store(HeadRelated);
    }
    declareParameter(kOutputVolume, AudioScope::Output, 0, 1.0f, 0.0f, 1.0f);
    // Comes after the declarations, because makeSettings() reads the parameters of every bus. No
    // responses are loaded yet, so the first settings pan.
    publish();
}

SpatialMixerUnit::~SpatialMixerUnit() = default;

// A frame gathered at some place in a block is heard at the same place in the next one, exactly
// one block later.
qsizetype SpatialMixerUnit::latencyFrames()
{
    return kBlock;
}

// The output has to be stereo, as process() writes channels 0 and 1 without asking.
bool SpatialMixerUnit::acceptsFormat(AudioScope scope, int bus, const AudioFormat &format) const
{
    if (scope == AudioScope::Output && format.channels != 2)
        return false;
    return AudioUnit::acceptsFormat(scope, bus, format);
}

AudioStatus SpatialMixerUnit::setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value)
{
    if (id == kSpatializationAlgorithmProperty && scope == AudioScope::Input) {
        if (element >= quint32(kMaximumBuses))
            return audiostatus::kInvalidElement;
        // The algorithm is stored before updateFilter(), which reads it, and the filter is
        // published before the settings that switch the bus over to it.
        mAlgorithms[element].store(value);
        updateFilter(int(element));
    } else if (id == kElementCountProperty && scope == AudioScope::Input) {
        if (value < 1 || value > quint32(kMaximumBuses))
            return audiostatus::kInvalidPropertyValue;
        // Buses from this count on are not pulled, even when connected.
        mActiveBuses.store(int(value));
    } else if (id == kUsesInternalReverbProperty && scope == AudioScope::Global) {
        mReverbOn.store(value ? 1 : 0);
    } else if (id == kReverbRoomTypeProperty && scope == AudioScope::Global) {
        mRoomType.store(std::min<quint32>(value, 2));
    } else {
        return audiostatus::kInvalidProperty;
    }
    publish();
    return audiostatus::kNoError;
}

std::optional<quint32> SpatialMixerUnit::integerProperty(quint32 id, AudioScope scope, quint32 element) const
{
    if (id == kSpatializationAlgorithmProperty && scope == AudioScope::Input && element < quint32(kMaximumBuses))
        return mAlgorithms[element].load();
    if (id == kElementCountProperty && scope == AudioScope::Input)
        return quint32(mActiveBuses.load());
    if (id == kUsesInternalReverbProperty && scope == AudioScope::Global)
        return mReverbOn.load();
    if (id == kReverbRoomTypeProperty && scope == AudioScope::Global)
        return mRoomType.load();
    return std::nullopt;
}

void SpatialMixerUnit::parameterDidChange(quint32 id, AudioScope scope, quint32 element)
{
    // No filter is made on the render thread. publish() still has the settings, pan gains
    // included, made again before their next use there.
    if (scope == AudioScope::Input && (id == kAzimuth || id == kElevation) && !isRenderThread())
        updateFilter(int(element));
    publish();
}

// From the parameters as they stand; no allocation, so that the render
// thread may make it too after a change it made itself.
void SpatialMixerUnit::makeSettings(Settings &settings) const
{
    const double rate = outputFormat(0).sampleRate;
    for (quint32 bus = 0; bus < quint32(kMaximumBuses); ++bus) {
        BusSettings &to = settings.buses[bus];
        // Distances below 1 count as 1, so a close source is not boosted and 0 is never divided
        // by.
        const float distance = std::max(1.0f, parameterValue(kDistance, AudioScope::Input, bus));
        const float occlusion = parameterValue(kOcclusion, AudioScope::Input, bus);
        const float obstruction = parameterValue(kObstruction, AudioScope::Input, bus);
        // Occlusion lowers both the direct sound and the room's share, obstruction the direct
        // sound alone. At 0 dB gain, distance 4 and -20 dB occlusion the level is 1 / 4 * 0.1 =
        // 0.025; another -20 dB of obstruction makes direct 0.0025 and leaves send as it was.
        const float level = fromDecibels(parameterValue(kGain, AudioScope::Input, bus)) / distance * fromDecibels(occlusion);
        to.direct = level * fromDecibels(obstruction);
        to.send = level * parameterValue(kReverbBlend, AudioScope::Input, bus) / 100.0f;
        // The air takes the highs with distance; a wall in the way more of them.
        const double cutoff = 20000.0 / (1.0 + distance / 100.0) * std::pow(10.0, (occlusion + obstruction) / 40.0);
        // At distance 100 with occlusion and obstruction adding up to -40 dB, the cut-off is 20000
        // / 2 * 0.1 = 1000 Hz. The floor of 100 Hz keeps a heavily blocked source from being
        // smoothed away altogether.
        to.smoothing = smoothingFor(std::max(100.0, cutoff), rate);
        const double azimuth = parameterValue(kAzimuth, AudioScope::Input, bus) * M_PI / 180.0;
        // Azimuth 0 gives 45 degrees and both gains 0.71, 90 gives left 0 and right 1, -90 the
        // reverse. The squares of the gains add up to 1, so the power stays even across the pan. A
        // source behind pans like one in front.
        const double angle = (std::sin(azimuth) + 1.0) * M_PI / 4.0;
        to.panLeft = float(std::cos(angle));
        to.panRight = float(std::sin(angle));
        // Without loaded responses a bus is panned, whatever algorithm was chosen for it.
        to.headRelated = mHrtf && mAlgorithms[bus].load() == HeadRelated;
    }
    settings.room = roomOfType(mRoomType.load());
    settings.reverb = mReverbOn.load() != 0;
    settings.activeBuses = mActiveBuses.load();
}

void SpatialMixerUnit::publish()
{
    mSettings->update([this](Settings &settings) { makeSettings(settings); });
}

// The ears' responses for the bus's direction, once the rate is known.
void SpatialMixerUnit::updateFilter(int bus)
{
    // A change that comes too early is not lost: prepare() calls this for every bus, and setting
    // the algorithm to HeadRelated later calls it again.
    if (!mRender->prepared || !mHrtf || mAlgorithms[size_t(bus)].load() != HeadRelated)
        return;
    const auto element = quint32(bus);
    const HrtfSet::Response response = mHrtf->response(parameterValue(kAzimuth, AudioScope::Input, element),
                                                       parameterValue(kElevation, AudioScope::Input, element), mRender->rate);
    mFilters->made[size_t(bus)] = mRender->convolver.makeFilter(response);
    // The new number is what makes process() hand the filter to the convolver.
    ++mFilters->versions[size_t(bus)];
    mFilters->published.update([this](Filters::Slots &slots) {
        slots.filters = mFilters->made;
        slots.versions = mFilters->versions;
    });
}

AudioStatus SpatialMixerUnit::prepare()
{
    Render &render = *mRender;
    // Lowered while the rate and the convolver change, so that no filter is made for a
    // half-prepared state.
    render.prepared = false;
    render.rate = outputFormat(0).sampleRate;
    if (Result<std::shared_ptr<HrtfSet>> set = HrtfSet::shared())
        mHrtf = set.value();
    else
        qCWarning(lcSpatialMixer).noquote() << set.error().localizedDescription() << "- sources are panned instead";
    // Without responses the convolver still gets a valid length, as renderBlock() runs its
    // finish() in either case.
    render.convolver.prepare(kMaximumBuses, mHrtf ? mHrtf->length(render.rate) : kBlock);
    for (int bus = 0; bus < kMaximumBuses; ++bus) {
        render.staged[size_t(bus)].assign(size_t(kMaximumFramesPerSlice), 0.0f);
        render.block[size_t(bus)].assign(size_t(kBlock), 0.0f);
    }
    render.send.assign(size_t(kMaximumFramesPerSlice), 0.0f);
    for (std::vector<float> *block : { &render.blockSend, &render.left, &render.right, &render.panLeft, &render.panRight, &render.roomLeft, &render.roomRight })
        block->assign(size_t(kBlock), 0.0f);
    render.smoothed.fill(0.0f);
    // The version counters go on from where they were, so every filter made so far differs from 0
    // and is handed to the newly prepared convolver again.
    render.seenVersions.fill(0);
    render.fill = 0;
    render.room.prepare(render.rate, { 0.0297, 0.0371, 0.0411, 0.0437 }, 1.5);
    // Has to be set before the loop below, since updateFilter() returns at once without it.
    render.prepared = true;
    for (int bus = 0; bus < kMaximumBuses; ++bus)
        updateFilter(bus);
    // The settings depend on the rate and on whether responses were loaded, so they are made again
    // once both are known.
    publish();
    return audiostatus::kNoError;
}

// Each bus's slice as mono, smoothed and gained, and the room's share of all of them.
void SpatialMixerUnit::stageInputs(qsizetype frames, qint64 sampleTime, const Settings &settings)
{
    Render &render = *mRender;
    // The buses add to the send, so it starts from silence in each slice.
    std::fill_n(render.send.begin(), frames, 0.0f);
    for (int bus = 0; bus < kMaximumBuses; ++bus) {
        float *staged = render.staged[size_t(bus)].data();
        const bool wasLive = render.live[size_t(bus)];
        // A bus is pulled only when it is within the count and connected. A failed pull silences
        // that bus for the slice and leaves the others playing.
        render.live[size_t(bus)] = bus < settings.activeBuses && isInputConnected(bus) && pullInput(bus, frames, sampleTime) == 0;
        // A quiet bus is neither staged nor blocked; one that comes back
        // starts from a silent block.
        if (!render.live[size_t(bus)])
            continue;
        if (!wasLive)
            std::fill(render.block[size_t(bus)].begin(), render.block[size_t(bus)].end(), 0.0f);
        const AudioBuffers &input = inputBuffers(bus);
        const BusSettings &to = settings.buses[size_t(bus)];
        // The channels are averaged, so a stereo source is no louder than a mono one; a bus
        // without channels gives silence.
        const float share = input.channels() > 0 ? 1.0f / float(input.channels()) : 0.0f;
        float smoothed = render.smoothed[size_t(bus)];
        for (qsizetype i = 0; i < frames; ++i) {
            float mono = 0;
            for (int channel = 0; channel < input.channels(); ++channel)
                mono += input.channel(channel)[i];
            // The room's share is taken after the low-pass but without the direct gain, so a
            // muffled source sounds muffled in the room too, and an obstructed one still reaches
            // it in full.
            smoothed += to.smoothing * (mono * share - smoothed);
            staged[i] = smoothed * to.direct;
            render.send[size_t(i)] += smoothed * to.send;
        }
        render.smoothed[size_t(bus)] = smoothed;
    }
}

void SpatialMixerUnit::renderBlock(const Settings &settings)
{
    Render &render = *mRender;
    std::fill(render.panLeft.begin(), render.panLeft.end(), 0.0f);
    std::fill(render.panRight.begin(), render.panRight.end(), 0.0f);
    for (int bus = 0; bus < kMaximumBuses; ++bus) {
        // The slice that fills the block decides: a bus quiet in it adds nothing to the block.
        if (!render.live[size_t(bus)])
            continue;
        const BusSettings &to = settings.buses[size_t(bus)];
        const float *block = render.block[size_t(bus)].data();
        if (to.headRelated) {
            render.convolver.addSource(bus, block);
            continue;
        }
        for (qsizetype i = 0; i < kBlock; ++i) {
            render.panLeft[size_t(i)] += block[i] * to.panLeft;
            render.panRight[size_t(i)] += block[i] * to.panRight;
        }
    }
    // Must come before the loop at the end, which adds the panned sound and the room on top of
    // left and right.
    render.convolver.finish(render.left.data(), render.right.data());
    if (settings.reverb) {
        render.room.setSettings(settings.room);
        render.room.process(render.blockSend.data(), render.roomLeft.data(), render.roomRight.data(), kBlock);
    }
    // Without the room its blocks keep the last (finite) sound, not heard.
    const float roomLevel = settings.reverb ? kRoomLevel : 0.0f;
    for (qsizetype i = 0; i < kBlock; ++i) {
        render.left[size_t(i)] += render.panLeft[size_t(i)] + render.roomLeft[size_t(i)] * roomLevel;
        render.right[size_t(i)] += render.panRight[size_t(i)] + render.roomRight[size_t(i)] * roomLevel;
    }
}

AudioStatus SpatialMixerUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    Render &render = *mRender;
    // The settings are read before the filters. As filters are published first, a bus just
    // switched to HeadRelated finds its filter ready.
    const Settings &settings = mSettings->current([this](Settings &fresh) { makeSettings(fresh); });
    const Filters::Slots &filters = mFilters->published.current([](Filters::Slots &) {});
    for (int bus = 0; bus < kMaximumBuses; ++bus)
        if (filters.versions[size_t(bus)] != render.seenVersions[size_t(bus)]) {
            // Done on a new version only, so an unchanged filter is not set again for each slice.
            render.convolver.setFilter(bus, filters.filters[size_t(bus)]);
            render.seenVersions[size_t(bus)] = filters.versions[size_t(bus)];
        }
    const qsizetype frames = buffers.frames();
    stageInputs(frames, sampleTime, settings);
    const float volume = parameterValue(kOutputVolume, AudioScope::Output, 0);
    for (qsizetype done = 0; done < frames;) {
        // Slices and blocks needn't match: if a block were 128 frames with 100 filled, a slice of
        // 200 would go in pieces of 28, 128 and 44, rendering two blocks and leaving 44 frames
        // waiting.
        const qsizetype n = std::min(frames - done, kBlock - render.fill);
        for (int bus = 0; bus < kMaximumBuses; ++bus)
            if (render.live[size_t(bus)])
                std::memcpy(render.block[size_t(bus)].data() + render.fill, render.staged[size_t(bus)].data() + done, size_t(n) * sizeof(float));
        std::memcpy(render.blockSend.data() + render.fill, render.send.data() + done, size_t(n) * sizeof(float));
        // Plays the block mixed last, at the places just filled in the new one. It has to happen
        // before renderBlock(), which overwrites left and right.
        for (qsizetype i = 0; i < n; ++i) {
            buffers.channel(0)[done + i] = render.left[size_t(render.fill + i)] * volume;
            buffers.channel(1)[done + i] = render.right[size_t(render.fill + i)] * volume;
        }
        render.fill += n;
        done += n;
        if (render.fill == kBlock) {
            renderBlock(settings);
            render.fill = 0;
        }
    }
    return audiostatus::kNoError;
}

} // namespace platform
