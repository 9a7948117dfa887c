/*
 * Groups a reverb, a multiband compressor and a data filter chosen by side into one graph stage.
 * addToGraph creates nodes for all three whatever the enable flags say; the flags only decide
 * which hops connectUnitToBus makes. Formats go to the units that exist, and statuses from adding
 * and formatting are logged rather than returned.
 */
#include "QFCoreAudioKit/QFMixerUnit.h"

#include "KitStatusLog.h"

using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kMixerUnitSite { "QFMixerUnitError", "QFCoreAudioKit/QFCoreAudioKit/QFMixerUnit" };

} // namespace

QFMixerUnit::QFMixerUnit(bool left) : QFAudioUnit(left ? getLeftDataComponentDescription() : getRightDataComponentDescription())
{
}

AudioStatus QFMixerUnit::addToGraph(platform::AudioGraph &graph)
{
    loggedStatus(kMixerUnitSite, addSingleNode(graph, getMatrixReverbComponentDescription(), mReverbNode, mReverbUnit), __LINE__);
    loggedStatus(kMixerUnitSite, addSingleNode(graph, getMultibandComponentDescription(), mMultibandNode, mMultibandUnit), __LINE__);
    loggedStatus(kMixerUnitSite, addSingleNode(graph, getComponentDescription(), mDataFilterNode, mDataFilterUnit), __LINE__);
    return audiostatus::kNoError;
}

AudioStatus QFMixerUnit::removeFromGraph(platform::AudioGraph &graph)
{
    for (AUNode *node : { &mDataFilterNode, &mReverbNode, &mMultibandNode })
        if (*node) {
            graph.removeNode(*node);
            *node = 0;
        }
    mDataFilterUnit = mReverbUnit = mMultibandUnit = nullptr;
    return audiostatus::kNoError;
}

AudioStatus QFMixerUnit::connectUnitToBus(platform::AudioGraph &graph, QFAudioUnit *source, int bus)
{
    // The source's bus applies to the first hop only, as each hop moves on to the node just
    // reached and resets fromBus to 0. With bus 1 and the reverb on, the source's output 1 feeds
    // the reverb, and the reverb's output 0 feeds the next node.
    AUNode from = source ? source->getAudioNode() : 0;
    int fromBus = bus;
    const auto hop = [&](AUNode into) {
        const AudioStatus status = loggedStatus(kMixerUnitSite, connectNodes(graph, from, fromBus, into, 0), __LINE__);
        from = into;
        fromBus = 0;
        return status;
    };
    // The first failed hop ends the chain and leaves the connections made before it in place.
    if (reverbEnabled)
        if (const AudioStatus status = hop(mReverbNode))
            return status;
    if (multibandEnabled)
        if (const AudioStatus status = hop(mDataFilterNode))
            return status;
    return hop(getAudioNode());
}

AudioStatus QFMixerUnit::setInputFormat(const platform::AudioFormat &format)
{
    for (platform::AudioUnit *unit : { mReverbUnit, mMultibandUnit, mDataFilterUnit })
        if (unit)
            loggedStatus(kMixerUnitSite, unit->setInputFormat(0, format), __LINE__);
    return audiostatus::kNoError;
}

AudioStatus QFMixerUnit::setOutputFormat(const platform::AudioFormat &format)
{
    for (platform::AudioUnit *unit : { mReverbUnit, mMultibandUnit, mDataFilterUnit })
        if (unit)
            loggedStatus(kMixerUnitSite, unit->setOutputFormat(0, format), __LINE__);
    return audiostatus::kNoError;
}

AudioStatus QFMixerUnit::scheduleFidelityParameters(const QFAudioUnitParameter *events, int count)
{
    // Before addToGraph there is no compressor, so the values are dropped and success is reported.
    if (!mMultibandUnit)
        return audiostatus::kNoError;
    AudioStatus first = audiostatus::kNoError;
    // A failure doesn't stop the loop: every value is tried and the first nonzero status is kept.
    // Statuses of 0, -5 and -7 return -5.
    for (int i = 0; i < count; ++i) {
        const AudioStatus status = mMultibandUnit->setParameter(events[i].parameterId, platform::AudioScope::Global, 0, events[i].value);
        first = first ? first : status;
    }
    return first;
}
