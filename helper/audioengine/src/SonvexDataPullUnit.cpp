/*
 * Pulls audio from a data source into the graph and, when a source of three or more channels meets
 * a different output, mixes it down to stereo itself. The first node pulls the data, and its
 * render callback analyses the block and fills the caches; a second node, the converter, then
 * plays the stereo cache in place of its own result. The same caches serve a fade, which reads the
 * last block through numberFramesWithAudioBuffers(). Formats and connections therefore depend on
 * requiresChannelMixer(), and the caches must be allocated by applySettings() before rendering.
 */
#include "helper/audioengine/SonvexDataPullUnit.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexAudioDataSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::AudioBuffers;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr int kStereoCacheChannels = 2;
constexpr int kSurroundCacheChannels = 6;
// The fade's share of a stereo mix, by whether the unit mixed it down itself.
constexpr float kMixedDownFadeShare = 0.93f;
constexpr float kStereoFadeShare = 0.4f;
// The 5.1 order a source without a layout is taken in.
constexpr std::array<quint32, 6> kDefaultLabels = { 1, 2, 3, 4, 5, 6 };

bool sounds(const float *samples, qsizetype frames)
{
    // One sample other than zero is enough, so very quiet sound still counts and only digital
    // silence does not.
    return std::any_of(samples, samples + frames, [](float sample) { return std::fabs(sample) > 0.0f; });
}

} // namespace

SonvexDataPullUnit::SonvexDataPullUnit(SonvexAudioDataSource *source)
    : QFSourceUnit(QFAudioComponentDescription::getVarispeedComponentDescription()), mSource(source)
{
    // The source is taken as stereo until a rendered block has shown which channels sound.
    setAudioSourceMode(2);
}

SonvexDataPullUnit::~SonvexDataPullUnit() = default;

void SonvexDataPullUnit::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    QFSourceUnit::loadAudioNodesIntoGraph(engine, [this, &engine, completion](const platform::Error &error) {
        // The converter is requested only after the first node has loaded, so the completion runs
        // once, with either the first error or the converter's.
        if (error) {
            completion(error);
            return;
        }
        addSecondNode(engine, QFAudioComponentDescription::getFormatConverterComponentDescription(), mConverter, completion);
    });
}

// A node of the unit's own beside its first, added to the graph.
void SonvexDataPullUnit::addSecondNode(QFAudioEngine &engine, const platform::AudioComponentDescription &description,
                                       std::shared_ptr<QFAudioEngineNode> &into, const Completion &completion)
{
    // The engine and the slot are captured by reference, so both have to be there still when the
    // answer comes.
    engine.instantiateAudioEngineNode(description, [&engine, &into, completion](const std::shared_ptr<QFAudioEngineNode> &node, const platform::Error &made) {
        if (node && !made) {
            into = node;
            engine.addNode(*node);
        }
        completion(made);
    });
}

qint32 SonvexDataPullUnit::unloadUnitFromEngine(QFAudioEngine &engine)
{
    if (mConverter)
        engine.removeNode(*mConverter);
    mConverter.reset();
    return QFSourceUnit::unloadUnitFromEngine(engine);
}

platform::AudioFormat SonvexDataPullUnit::supportedOutputFormat() const
{
    // Without the mixer the source's channels pass through unchanged. A stereo source with a 48000
    // Hz output gives 48000 Hz and two channels; a six-channel source with a stereo output gives
    // the output format itself.
    return requiresChannelMixer() ? outputFormat() : platform::AudioFormat { outputFormat().sampleRate, inputFormat().channels };
}

// The pull node keeps the source's channels at the output's rate; the
// converter takes that to the output's channels.
qint32 SonvexDataPullUnit::applyOutputFormat(const platform::AudioFormat &format)
{
    // For 44100 Hz with six channels going to 48000 Hz stereo, the pull node puts out 48000 Hz
    // with six channels, and the converter goes from there to 48000 Hz with two.
    const platform::AudioFormat pulled { format.sampleRate, inputFormat().channels };
    if (const qint32 status = QFSourceUnit::applyOutputFormat(pulled))
        return status;
    platform::AudioUnit *converter = mConverter ? mConverter->audioUnit() : nullptr;
    if (!converter)
        return audiostatus::kNoError;
    // The converter's input is set before its output, and formats that already match are left
    // alone.
    if (converter->inputFormat(0) != pulled)
        if (const qint32 status = converter->setInputFormat(0, pulled))
            return status;
    return converter->outputFormat(0) == format ? audiostatus::kNoError : converter->setOutputFormat(0, format);
}

bool SonvexDataPullUnit::requiresChannelMixer() const
{
    // Six channels to two needs the mixer. Six to six does not, and neither does mono or stereo
    // whatever the output is.
    return inputFormat().channels >= 3 && inputFormat().channels != outputFormat().channels;
}

bool SonvexDataPullUnit::isStereoDataBufferPlaythrough() const
{
    return inputFormat().channels == 2 && outputFormat().channels == 2;
}

QFAudioEngineNode *SonvexDataPullUnit::getOutputAudioUnit() const
{
    // Whatever follows in the chain is connected to this node, so it has to be the converter
    // whenever the converter does the last step.
    return requiresChannelMixer() && mConverter ? mConverter.get() : QFSourceUnit::getOutputAudioUnit();
}

// The caches get their room here, off the render thread.
qint32 SonvexDataPullUnit::applySettings()
{
    const qint32 status = QFSourceUnit::applySettings();
    mStereoCache.allocate(kStereoCacheChannels, platform::kMaximumFramesPerSlice);
    mSurroundCache.allocate(kSurroundCacheChannels, platform::kMaximumFramesPerSlice);
    // At most six labels can be active, so adding to the list while rendering never has to
    // allocate.
    mActive.reserve(kSurroundCacheChannels);
    // A count of zero marks the surround cache as holding nothing, so a fade that starts now falls
    // back to the stereo cache.
    mSurroundChannels = 0;
    mCachedFrames = 0;
    installCallbacks();
    return status;
}

void SonvexDataPullUnit::installCallbacks()
{
    // The pull node asks the source for exactly as many frames as its buffers hold.
    if (platform::AudioUnit *pull = nodeUnit(); pull && mSource)
        pull->setInputCallback(0, [this](AudioBuffers &buffers, qint64 sampleTime) {
            return mSource->pullData(buffers, quint32(buffers.frames()), sampleTime);
        });
    if (platform::AudioUnit *converter = mConverter ? mConverter->audioUnit() : nullptr)
        converter->setRenderNotification(
            [this](platform::RenderPhase phase, int, AudioBuffers &buffers, qint64) { handleConverterRender(phase, buffers); });
}

// The render thread has let go of the caches once the settings go.
qint32 SonvexDataPullUnit::unloadSettings()
{
    QFSourceUnit::unloadSettings();
    // The notification uses the caches, so it is taken off the converter before the surround cache
    // is released.
    if (platform::AudioUnit *converter = mConverter ? mConverter->audioUnit() : nullptr)
        converter->setRenderNotification(nullptr);
    mSurroundChannels = 0;
    mSurroundCache = AudioBuffers();
    return 0;
}

qint32 SonvexDataPullUnit::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    // With no mixing the base's connection is enough. Otherwise the link from the pull node to the
    // converter is made below, since the chain only knows the converter as this unit's output.
    if (!requiresChannelMixer() || !mConverter || !engineNode().node())
        return QFSourceUnit::connectToUnit(upstream, engine);
    if (upstream)
        QFSourceUnit::connectToUnit(upstream, engine);
    const qint32 status = engine.connectSource(*engineNode().node(), *mConverter, 0, 0);
    return status;
}

qint32 SonvexDataPullUnit::removeConnectionfromGraph(QFAudioEngine &engine)
{
    if (mConverter)
        engine.disconnectDestinationNode(*mConverter, 0);
    return QFSourceUnit::removeConnectionfromGraph(engine);
}

// On the render thread: the fade's end only lets go of the cache's
// contents; its room stays until the settings are unloaded.
void SonvexDataPullUnit::stopFading()
{
    // The exchange makes sure that only the call that really ends a fade clears the count; further
    // calls change nothing.
    if (mFading.exchange(false))
        mSurroundChannels.store(0);
}

qsizetype SonvexDataPullUnit::numberFramesWithAudioBuffers(FadeBuffers &table, int &count, float &extraMultiple)
{
    extraMultiple = 1.0f;
    // The count is read once, so that the choice and the loop below work from the same number.
    const int cached = mSurroundChannels.load();
    // A request for six channels with six cached gets the surround channels. With none cached, or
    // when two are asked for, it gets the stereo pair and the count comes back as 2.
    if (count == 2 || count > cached) {
        table[0] = mStereoCache.channels() ? mStereoCache.channel(0) : nullptr;
        table[1] = mStereoCache.channels() ? mStereoCache.channel(1) : nullptr;
        // The share applies to the stereo pair only; surround channels are returned with the
        // multiple of 1 set above.
        extraMultiple = requiresChannelMixer() ? kMixedDownFadeShare : kStereoFadeShare;
        count = 2;
    } else {
        for (int i = 0; i < count; ++i)
            table[size_t(i)] = mSurroundCache.channel(i);
    }
    return mCachedFrames.load();
}

// The index of a label's channel in the source: by its layout, else in 5.1 order.
int SonvexDataPullUnit::labelIndex(quint32 label, int channels) const
{
    // A layout given by the source always wins. Without one, label 5 is index 4 in a six-channel
    // source, but -1 in a four-channel one, which has no such channel.
    if (hasInputChannelLayout())
        return channelIndexOfLabel(label);
    const auto found = std::find(kDefaultLabels.begin(), kDefaultLabels.end(), label);
    const int index = int(found - kDefaultLabels.begin());
    return index < channels ? index : -1;
}

void SonvexDataPullUnit::handleRenderCallback(platform::RenderPhase phase, AudioBuffers &buffers)
{
    QFSourceUnit::handleRenderCallback(phase, buffers);
    // The samples exist only after the render, and a paused unit keeps the caches as they were.
    if (phase != platform::RenderPhase::PostRender || isPaused())
        return;
    // The mix-down is needed for every block here, fading or not, because the converter plays from
    // the cache. Widening is left to the converter's callback, which has the stereo result.
    if (requiresChannelMixer()) {
        mCachedFrames = buffers.frames();
        downMix(buffers);
        return;
    }
    // When nothing is mixed down, the block is cached only during a fade, either with all its
    // channels or as a stereo mix. Otherwise the analysis alone runs.
    if (mFading.load()) {
        mCachedFrames = buffers.frames();
        if (cacheFadeSurroundData()) {
            cacheSurround(buffers);
            analyseSourceMode(buffers);
        } else {
            downMix(buffers);
        }
    } else {
        analyseSourceMode(buffers);
    }
    // The widening comes after the caching, so the cached block does not contain it.
    if (isStereoDataBufferPlaythrough() && buffers.channels() == 2)
        widen(buffers.channel(0), buffers.channel(1), buffers.frames(), stereoWidth());
}

// The converter plays the unit's own mix.
void SonvexDataPullUnit::handleConverterRender(platform::RenderPhase phase, AudioBuffers &buffers)
{
    if (phase != platform::RenderPhase::PostRender || isPaused() || mStereoCache.channels() == 0)
        return;
    // The pull node already runs at the output's rate, so cached frames and converter frames match
    // one to one and can be copied directly.
    const qsizetype frames = std::min(buffers.frames(), mStereoCache.capacity());
    for (int channel = 0; channel < std::min(buffers.channels(), kStereoCacheChannels); ++channel)
        std::memcpy(buffers.channel(channel), mStereoCache.channel(channel), size_t(frames) * sizeof(float));
    // The cache itself stays unwidened, because only the converter's copy is changed.
    if (buffers.channels() == 2)
        widen(buffers.channel(0), buffers.channel(1), frames, stereoWidth());
}

// Which labelled channels sound: one is a mono source, two a stereo one, more a multichannel one.
void SonvexDataPullUnit::analyseSourceMode(const AudioBuffers &buffers)
{
    mActive.clear();
    // The labels are walked in a fixed order, so mActive lists the channels by label and not by
    // their place in the buffers.
    for (const quint32 label : kDefaultLabels) {
        const int index = labelIndex(label, buffers.channels());
        if (index >= 0 && index < buffers.channels() && sounds(buffers.channel(index), buffers.frames()))
            mActive.push_back(index);
    }
    // A silent block keeps the last known mode, so a pause in the music does not change how the
    // source is classed. Six sounding channels give min(6, 3) = 3.
    if (!mActive.empty())
        setAudioSourceMode(std::min<quint64>(mActive.size(), 3));
}

void SonvexDataPullUnit::downMix(AudioBuffers &buffers)
{
    if (mStereoCache.channels() == 0)
        return;
    analyseSourceMode(buffers);
    // The preamp gain is worked in here only when this unit is in charge of it and there is a
    // consultant to ask; otherwise the mix stays at its own level.
    const float gain = handlesPreamp() && qualityConsultant() ? qualityConsultant()->preampGainFactor() : 1.0f;
    if (mActive.empty()) {
        // The whole cache is silenced and not just this block's length, so no earlier sound is
        // left in it.
        mStereoCache.setFrames(mStereoCache.capacity());
        mStereoCache.silence();
    } else if (mActive.size() == 1) {
        mixMono(buffers, mActive.front(), gain);
    } else if (mActive.size() == 2) {
        mixStereo(buffers, gain);
    } else {
        mixMultichannel(buffers, gain);
    }
}

void SonvexDataPullUnit::cacheChannel(int cache, const float *samples, qsizetype frames)
{
    std::memcpy(mStereoCache.channel(cache), samples, size_t(std::min(frames, mStereoCache.capacity())) * sizeof(float));
}

// A left or right channel plays on its side alone; a centre or woofer on both, at half.
void SonvexDataPullUnit::mixMono(AudioBuffers &buffers, int channel, float gain)
{
    float *samples = buffers.channel(channel);
    const qsizetype frames = buffers.frames();
    const bool left = channel == labelIndex(kLeft, buffers.channels()) || channel == labelIndex(kLeftSurround, buffers.channels());
    const bool right = channel == labelIndex(kRight, buffers.channels()) || channel == labelIndex(kRightSurround, buffers.channels());
    // With a gain of 0.8, a left sample of 1.0 becomes 0.8 on the left side and nothing on the
    // right, while a centre sample of 1.0 becomes 0.4 on both.
    const float scale = left || right ? gain : 0.5f * gain;
    for (qsizetype i = 0; i < frames; ++i)
        samples[i] *= scale;
    for (int side = 0; side < kStereoCacheChannels; ++side) {
        // A channel that is neither left nor right plays on both sides. The other side of a
        // one-sided channel is zeroed, because the cache still holds the previous block.
        const bool plays = (!left && !right) || (side == 0 ? left : right);
        if (plays)
            cacheChannel(side, samples, frames);
        else
            std::memset(mStereoCache.channel(side), 0, size_t(std::min(frames, mStereoCache.capacity())) * sizeof(float));
    }
}

// Each sounding channel goes to its side (centre and woofer to both); a later one replaces an earlier.
void SonvexDataPullUnit::mixStereo(AudioBuffers &buffers, float gain)
{
    const int channels = buffers.channels();
    for (const int index : mActive) {
        float *samples = buffers.channel(index);
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            samples[i] *= gain;
        // Each side is decided by exclusion: a channel is kept from the left only if it is
        // labelled as a right one, and the other way round. This is how centre and woofer reach
        // both.
        const bool toLeft = index != labelIndex(kRight, channels) && index != labelIndex(kRightSurround, channels);
        const bool toRight = index != labelIndex(kLeft, channels) && index != labelIndex(kLeftSurround, channels);
        if (toLeft)
            cacheChannel(0, samples, buffers.frames());
        if (toRight)
            cacheChannel(1, samples, buffers.frames());
    }
}

// Left = 0.45 left + 0.3 centre + 0.2 woofer + 0.3 left rear, and so on the right.
void SonvexDataPullUnit::mixMultichannel(AudioBuffers &buffers, float gain)
{
    std::array<int, 6> index {};
    for (size_t i = 0; i < kDefaultLabels.size(); ++i) {
        // The labels are resolved to buffer positions before the loop, so the samples are read in
        // the right roles whatever order the source uses.
        index[i] = labelIndex(kDefaultLabels[i], buffers.channels());
        if (index[i] < 0)
            return;
    }
    const float *left = buffers.channel(index[0]);
    const float *right = buffers.channel(index[1]);
    const float *centre = buffers.channel(index[2]);
    const float *woofer = buffers.channel(index[3]);
    const float *leftRear = buffers.channel(index[4]);
    const float *rightRear = buffers.channel(index[5]);
    const qsizetype frames = std::min(buffers.frames(), mStereoCache.capacity());
    float *leftMix = mStereoCache.channel(0);
    float *rightMix = mStereoCache.channel(1);
    for (qsizetype i = 0; i < frames; ++i) {
        // With a gain of 1, a left sample of 0.4, a centre of 0.2 and silence elsewhere, the
        // shared part is 0.06, the left mix 0.18 + 0.06 = 0.24 and the right mix 0.06.
        const float shared = gain * (0.3f * centre[i] + 0.2f * woofer[i]);
        leftMix[i] = gain * (0.45f * left[i] + 0.3f * leftRear[i]) + shared;
        rightMix[i] = gain * (0.45f * right[i] + 0.3f * rightRear[i]) + shared;
    }
}

void SonvexDataPullUnit::cacheSurround(const AudioBuffers &buffers)
{
    const int channels = std::min(buffers.channels(), mSurroundCache.channels());
    const qsizetype frames = std::min(buffers.frames(), mSurroundCache.capacity());
    for (int channel = 0; channel < channels; ++channel)
        std::memcpy(mSurroundCache.channel(channel), buffers.channel(channel), size_t(frames) * sizeof(float));
    // The count is stored after the samples are copied, so a reader that sees it for the first
    // time finds a filled cache.
    mSurroundChannels.store(channels);
}

// What both sides share is taken down by the width, and the level made up.
void SonvexDataPullUnit::widen(float *left, float *right, qsizetype frames, float width)
{
    if (width == 0.0f)
        return;
    // A positive width gives a negative k, which takes the shared part away; a negative width
    // gives a positive k, which adds to it and draws the sides together.
    const float k = float(double(width) / -4.242640687119286);
    // A width of 1 gives a k of about -0.236 and a level of about 1.354. Equal samples of 0.5 fall
    // to about 0.358, while 0.5 and -0.5 share nothing and rise to about 0.677.
    const float level = k < 0 ? 1.0f - 1.5f * k : 1.0f - k;
    for (qsizetype i = 0; i < frames; ++i) {
        // The shared part is taken before either side is written, since both sides need the
        // original samples.
        const float shared = (left[i] + right[i]) * k;
        left[i] = (left[i] + shared) * level;
        right[i] = (right[i] + shared) * level;
    }
}
