/*
 * Splits a multichannel signal into a front, a surround and a centre/woofer pair, runs one effect
 * unit on the fronts and another on the surrounds, and mixes the three branches. The connections
 * only carry the signal; which channels a branch gets is decided by post-render notifications,
 * which copy the first splitter's output into mCapture and overwrite each converter's output from
 * it. When reassembling, the units' outputs are captured as well and the mixer's output is
 * rewritten channel by channel. applyOutputFormat has to size the buffers first, since without
 * them nothing is copied.
 */
#include "helper/audioengine/QFChannelSplitNetwork.h"

#include "helper/audioengine/QFAudioChannelLayout.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFNodeWiring.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexEffect.h"
#include "platform/audio/MixerUnit.h"

#include <cstring>

using platform::AudioBuffers;
using platform::AudioFormat;
using platform::AudioScope;
using platform::AudioUnit;
using platform::RenderPhase;
using Label = QFAudioChannelLayout::Label;

namespace {

std::vector<platform::AudioComponentDescription> networkDescriptions(const platform::AudioComponentDescription &unit)
{
    const auto splitter = QFAudioComponentDescription::getSplitterComponentDescription();
    const auto converter = QFAudioComponentDescription::getFormatConverterComponentDescription();
    // The order has to match the node indices used throughout, such as Level1Splitter and
    // FinalMixer: two splitters, three converters, two effect units, the mixer.
    return { splitter, splitter, converter, converter, converter, unit, unit, QFAudioComponentDescription::multiChannelMixerComponentDescription() };
}

} // namespace

QFChannelSplitNetwork::QFChannelSplitNetwork(SonvexEffect &effect, const platform::AudioComponentDescription &unitDescription, bool reassemble)
    : mEffect(effect), mNodes(networkDescriptions(unitDescription)), mReassemble(reassemble)
{
}

void QFChannelSplitNetwork::applyNodeSettings()
{
    // The unit may not be there yet, in which case there is nothing to set. All three branches
    // enter the mix at full volume.
    if (AudioUnit *mixer = mNodes.unit(FinalMixer)) {
        for (quint32 bus = 0; bus < 3; ++bus) {
            mixer->setParameter(platform::MixerUnit::kEnable, AudioScope::Input, bus, 1.0f);
            mixer->setParameter(platform::MixerUnit::kVolume, AudioScope::Input, bus, 1.0f);
        }
        mixer->setParameter(platform::MixerUnit::kVolume, AudioScope::Output, 0, 1.0f);
    }
}

qint32 QFChannelSplitNetwork::connect(QFAudioEngineNode *upstream, bool direct, QFAudioEngine &engine)
{
    // Two splitters in a row give three branches: bus 0 of the first feeds the fronts, its bus 1
    // the second splitter, which feeds surrounds and centre. The centre pair goes round the effect
    // units straight to mixer bus 2.
    static constexpr QFNodeWiring::Connection connections[] = {
        { QFNodeWiring::kOutside, 0, Level1Splitter, 0 },
        { Level1Splitter, 0, FrontConverter, 0 },
        { Level1Splitter, 1, Level2Splitter, 0 },
        { Level2Splitter, 0, RearConverter, 0 },
        { Level2Splitter, 1, CentreConverter, 0 },
        { FrontConverter, 0, FrontUnit, 0 },
        { RearConverter, 0, RearUnit, 0 },
        { FrontUnit, 0, FinalMixer, 0 },
        { RearUnit, 0, FinalMixer, 1 },
        { CentreConverter, 0, FinalMixer, 2 },
    };
    return QFNodeWiring(mNodes).connect(engine, connections, upstream, 0, direct, QFNodeWiring::Failure::GoOn);
}

qint32 QFChannelSplitNetwork::disconnect(QFAudioEngine &engine)
{
    // Runs from the mixer back to the first splitter, in just this order. In between, reassembling
    // takes the units before the converters, and the plain mode takes the converters before the
    // units.
    const QFNodeWiring::Input inputs[] = {
        { FinalMixer, 0 },
        { FinalMixer, 1 },
        { FinalMixer, 2 },
        { mReassemble ? FrontUnit : RearConverter, 0 },
        { mReassemble ? RearUnit : FrontConverter, 0 },
        { mReassemble ? FrontConverter : FrontUnit, 0 },
        { mReassemble ? RearConverter : RearUnit, 0 },
        { CentreConverter, 0 },
        { Level2Splitter, 0 },
        { Level1Splitter, 0 },
    };
    return QFNodeWiring(mNodes).disconnect(engine, inputs, QFNodeWiring::Order::Listed);
}

qint32 QFChannelSplitNetwork::applyInputFormat(const AudioFormat &format)
{
    const QFNodeWiring wiring(mNodes);
    // Splitters and converters take the full format, because the pair is picked only at the
    // converter's output; everything behind them works in stereo.
    const AudioFormat pair = stereoForm(format);
    wiring.applyFormat({ Level1Splitter, Level2Splitter, FrontConverter, RearConverter, CentreConverter }, true, 1, format);
    wiring.applyFormat({ FrontUnit, RearUnit }, true, 1, pair);
    wiring.applyFormat({ FinalMixer }, true, 3, pair);
    return 0;
}

qint32 QFChannelSplitNetwork::applyOutputFormat(const AudioFormat &format)
{
    mChannelCount = format.channels;
    // Room for every channel of the source in the largest slice.
    const int channels = std::max(format.channels, mEffect.inputFormat().channels);
    // Allocated here so that rendering only has to copy. With a 2-channel output and a 6-channel
    // effect input, six buffers are made. mProcessed stays empty unless the network reassembles.
    mCapture.assign(size_t(channels), std::vector<float>(size_t(platform::kMaximumFramesPerSlice), 0.0f));
    mProcessed.assign(mReassemble ? size_t(channels) : 0, std::vector<float>(size_t(platform::kMaximumFramesPerSlice), 0.0f));
    const QFNodeWiring wiring(mNodes);
    wiring.applyFormat({ Level1Splitter, Level2Splitter }, false, 2, format);
    wiring.applyFormat({ FrontConverter, RearConverter, CentreConverter, FrontUnit, RearUnit }, false, 1, stereoForm(format));
    return wiring.applyFormat({ FinalMixer }, false, 1, format);
}

void QFChannelSplitNetwork::deleteCaptures()
{
    mCapture.clear();
    mProcessed.clear();
    // With a count of 0 copyFrom refuses every channel, so a notification that still runs copies
    // nothing out.
    mChannelCount = 0;
}

void QFChannelSplitNetwork::setParameter(quint32 id, float value)
{
    // Both units get the same value, so fronts and surrounds are processed alike.
    for (const int node : { FrontUnit, RearUnit })
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setParameter(id, AudioScope::Global, 0, value);
}

void QFChannelSplitNetwork::setBypass(bool bypass)
{
    for (int node = 0; node < NodeCount; ++node)
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setBypass(bypass);
}

void QFChannelSplitNetwork::addRenderNotifications()
{
    // The notification comes before and after a render, and only afterwards do the buffers hold
    // the node's output. The handler is copied into it because it outlives this call; it refers to
    // this object, so the notifications must be removed before the network goes.
    auto post = [this](int node, auto handle) {
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification([handle](RenderPhase phase, int, AudioBuffers &buffers, qint64) {
                if (phase == RenderPhase::PostRender)
                    handle(buffers);
            });
    };
    // The converters lie downstream of this splitter, so the capture holds the current slice when
    // they pick from it.
    post(Level1Splitter, [this](AudioBuffers &buffers) { capture(buffers); });
    post(FrontConverter, [this](AudioBuffers &buffers) { selectPair(Label::kLeft, Label::kRight, buffers); });
    post(RearConverter, [this](AudioBuffers &buffers) { selectPair(Label::kLeftSurround, Label::kRightSurround, buffers); });
    post(CentreConverter, [this](AudioBuffers &buffers) { selectPair(Label::kCentre, Label::kWoofer, buffers); });
    if (!mReassemble)
        return;
    post(FrontUnit, [this](AudioBuffers &buffers) { captureProcessed(Label::kLeft, Label::kRight, buffers); });
    post(RearUnit, [this](AudioBuffers &buffers) { captureProcessed(Label::kLeftSurround, Label::kRightSurround, buffers); });
    post(FinalMixer, [this](AudioBuffers &buffers) { reassemble(buffers); });
}

void QFChannelSplitNetwork::removeRenderNotifications()
{
    for (int node = 0; node < NodeCount; ++node)
        if (AudioUnit *unit = mNodes.unit(node))
            unit->setRenderNotification(nullptr);
}

bool QFChannelSplitNetwork::copyFrom(const std::vector<std::vector<float>> &table, int channel, float *into, qsizetype frames) const
{
    // A label the layout lacks gives an index out of range. The target then keeps what the node
    // itself rendered, so a missing channel does no harm to the slice.
    if (channel < 0 || channel >= mChannelCount || size_t(channel) >= table.size())
        return false;
    std::memcpy(into, table[size_t(channel)].data(), size_t(frames) * sizeof(float));
    return true;
}

void QFChannelSplitNetwork::capture(const AudioBuffers &buffers)
{
    // Takes the smaller channel count of the two sides. Each row has kMaximumFramesPerSlice
    // samples, so a slice may not be longer than that.
    for (int channel = 0; channel < std::min(buffers.channels(), int(mCapture.size())); ++channel)
        std::memcpy(mCapture[size_t(channel)].data(), buffers.channel(channel), size_t(buffers.frames()) * sizeof(float));
}

void QFChannelSplitNetwork::selectPair(quint32 firstLabel, quint32 secondLabel, AudioBuffers &buffers) const
{
    // If the left and right surrounds are channels 4 and 5 of the source, the rear converter's
    // channels 0 and 1 are filled from mCapture rows 4 and 5.
    if (buffers.channels() > 0)
        copyFrom(mCapture, mEffect.channelIndexOfLabel(firstLabel), buffers.channel(0), buffers.frames());
    if (buffers.channels() > 1)
        copyFrom(mCapture, mEffect.channelIndexOfLabel(secondLabel), buffers.channel(1), buffers.frames());
}

void QFChannelSplitNetwork::captureProcessed(quint32 firstLabel, quint32 secondLabel, const AudioBuffers &buffers)
{
    // The reverse of selectPair: channel 0 or 1 of a unit's stereo output goes back to the row of
    // its label, so that mProcessed is laid out like mCapture.
    const std::pair<quint32, int> pairs[] = { { firstLabel, 0 }, { secondLabel, 1 } };
    for (const auto &[label, from] : pairs) {
        const int channel = mEffect.channelIndexOfLabel(label);
        if (from < buffers.channels() && channel >= 0 && channel < mChannelCount && size_t(channel) < mProcessed.size())
            std::memcpy(mProcessed[size_t(channel)].data(), buffers.channel(from), size_t(buffers.frames()) * sizeof(float));
    }
}

// Centre and woofer untouched, the fronts and surrounds as processed, each in its own place.
void QFChannelSplitNetwork::reassemble(AudioBuffers &buffers) const
{
    // The flag chooses the table: true reads mProcessed, false the untouched mCapture. Channels
    // with labels not listed here keep the mixer's output.
    const std::pair<quint32, bool> channels[] = { { Label::kCentre, false }, { Label::kWoofer, false }, { Label::kLeft, true }, { Label::kRight, true }, { Label::kLeftSurround, true }, { Label::kRightSurround, true } };
    for (const auto &[label, processed] : channels) {
        const int channel = mEffect.channelIndexOfLabel(label);
        if (channel >= 0 && channel < buffers.channels())
            copyFrom(processed ? mProcessed : mCapture, channel, buffers.channel(channel), buffers.frames());
    }
}
