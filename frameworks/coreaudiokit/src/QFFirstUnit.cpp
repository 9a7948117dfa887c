/*
 * Puts a varispeed unit and a dynamics processor into a graph as one stage, with the dynamics
 * processor wired behind the varispeed only when dynamicsEnabled is set. addToGraph has to come
 * first, because the format setters skip units that don't exist yet and connectUnit needs the
 * nodes. The nodes and unit pointers filled in there are shared by the later calls until
 * removeFromGraph clears them.
 */
#include "QFCoreAudioKit/QFFirstUnit.h"

#include "KitStatusLog.h"
#include "platform/audio/DynamicsProcessorUnit.h"

using platform::AudioStatus;
using platform::DynamicsProcessorUnit;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kFirstUnitSite { "QFAudioUnit", "QFCoreAudioKit/QFCoreAudioKit/QFFirstUnit" };

} // namespace

QFFirstUnit::QFFirstUnit() : QFAudioUnit(getVarispeedDescription())
{
}

QFFirstUnit *getFirstUnit()
{
    return new QFFirstUnit();
}

AudioStatus QFFirstUnit::addToGraph(platform::AudioGraph &graph)
{
    // A failure here is logged and not returned: the caller gets kNoError even when a node
    // couldn't be added.
    loggedStatus(kFirstUnitSite, addSingleNode(graph, getVarispeedDescription(), mVarispeedNode, mVarispeedUnit), __LINE__);
    loggedStatus(kFirstUnitSite, addSingleNode(graph, getDRCComponentDescription(), mDynamicsNode, mDynamicsUnit), __LINE__);
    watchRendering(mVarispeedUnit);
    return audiostatus::kNoError;
}

AudioStatus QFFirstUnit::removeFromGraph(platform::AudioGraph &graph)
{
    // Zero marks a node that isn't in the graph, so a repeated call removes nothing twice.
    for (AUNode *node : { &mVarispeedNode, &mDynamicsNode })
        if (*node) {
            graph.removeNode(*node);
            *node = 0;
        }
    mVarispeedUnit = nullptr;
    mDynamicsUnit = nullptr;
    return audiostatus::kNoError;
}

AudioStatus QFFirstUnit::setInputFormat(const platform::AudioFormat &format)
{
    if (mVarispeedUnit)
        loggedStatus(kFirstUnitSite, mVarispeedUnit->setInputFormat(0, format), __LINE__);
    return audiostatus::kNoError;
}

AudioStatus QFFirstUnit::setOutputFormat(const platform::AudioFormat &format)
{
    if (mVarispeedUnit)
        loggedStatus(kFirstUnitSite, mVarispeedUnit->setOutputFormat(0, format), __LINE__);
    if (mDynamicsUnit) {
        // The dynamics processor sits behind the varispeed, so its input already has the output
        // format; a change of format between input and output falls to the varispeed.
        loggedStatus(kFirstUnitSite, mDynamicsUnit->setInputFormat(0, format), __LINE__);
        loggedStatus(kFirstUnitSite, mDynamicsUnit->setOutputFormat(0, format), __LINE__);
    }
    return audiostatus::kNoError;
}

AudioStatus QFFirstUnit::connectUnit(platform::AudioGraph &graph, QFAudioUnit *source)
{
    if (source)
        if (const AudioStatus status = loggedStatus(kFirstUnitSite, connectNodes(graph, source->getAudioNode(), 0, mVarispeedNode, 0), __LINE__))
            return status;
    if (dynamicsEnabled) {
        setDRCDefaultValues();
        if (const AudioStatus status = loggedStatus(kFirstUnitSite, connectNodes(graph, mVarispeedNode, 0, mDynamicsNode, 0), __LINE__))
            return status;
    }
    return audiostatus::kNoError;
}

void QFFirstUnit::setDRCDefaultValues()
{
    if (!mDynamicsUnit)
        return;
    const auto set = [this](quint32 id, float value) {
        if (const AudioStatus status = mDynamicsUnit->setParameter(id, platform::AudioScope::Global, 0, value))
            logKitStatus(kFirstUnitSite, status, __LINE__);
    };
    set(DynamicsProcessorUnit::kThreshold, -30.0f);
    set(DynamicsProcessorUnit::kExpansionRatio, 1.0f);
    set(DynamicsProcessorUnit::kExpansionThreshold, -100.0f);
    set(DynamicsProcessorUnit::kAttackTime, 0.03f);
    set(DynamicsProcessorUnit::kReleaseTime, 0.3f);
    // The order matters: without boost the second kThreshold call replaces the -30 set above, so
    // the threshold ends at -10 with a headroom of 30 and a gain of 0. With boost it stays at -30,
    // with a headroom of 10 and a gain of 18.
    if (boost) {
        set(DynamicsProcessorUnit::kHeadRoom, 10.0f);
        set(DynamicsProcessorUnit::kMasterGain, 18.0f);
    } else {
        set(DynamicsProcessorUnit::kHeadRoom, 30.0f);
        set(DynamicsProcessorUnit::kMasterGain, 0.0f);
        set(DynamicsProcessorUnit::kThreshold, -10.0f);
    }
}
