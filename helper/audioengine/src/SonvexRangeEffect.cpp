/*
 * Drives a ranged effect along one of two paths, chosen by isStereoMode() at each call. With 0 or
 * 2 input channels the base class's own unit does the work; with another count, connections,
 * formats, mute and parameters go to mNetwork instead. The nodes of both paths are loaded and
 * unloaded together, so either is there when the channel count changes. Parameter 0 is the one
 * setting, and it places each unit parameter within its range.
 */
#include "helper/audioengine/SonvexRangeEffect.h"

#include "AudioEngineLog.h"

#include <utility>

SonvexRangeEffect::SonvexRangeEffect(const platform::AudioComponentDescription &description, qint64 unitType, int renderingUnit, QString tableName,
                                     bool reassembles)
    : SonvexUnitEffect(description), mRenderingUnit(renderingUnit), mTableName(std::move(tableName)), mNetwork(*this, description, reassembles)
{
    setUnitType(unitType);
}

// Both lists of one length, or neither.
void SonvexRangeEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(mRenderingUnit, mTableName);
    auto minimum = table.numberList(QStringLiteral("MinimumValue"), 1);
    auto maximum = table.numberList(QStringLiteral("MaximumValue"), 1);
    // Dropping one list is enough, as both members below need the pair: 3 minima with 4 maxima
    // leave both empty, and qf_didChangeParameter() then sends nothing.
    if (minimum && maximum && minimum->size() != maximum->size()) {
        QFEffectTable::logFault(mTableName, QStringLiteral("%1 minima and %2 maxima").arg(minimum->size()).arg(maximum->size()));
        minimum.reset();
    }
    mMinimumValues = minimum && maximum ? *minimum : std::vector<float>();
    mMaximumValues = minimum && maximum ? *maximum : std::vector<float>();
}

float SonvexRangeEffect::sv_valueForIndex(quint32 index) const
{
    if (index >= mMinimumValues.size())
        return 0;
    // Parameter 0 serves as a fraction of the range and is not clamped here: 0.25 in a range of 20
    // to 220 gives 0.25 * 200 + 20 = 70.
    return valueForParameterId(0) * (mMaximumValues[index] - mMinimumValues[index]) + mMinimumValues[index];
}

bool SonvexRangeEffect::isStereoMode() const
{
    return inputFormat().channels == 0 || inputFormat().channels == 2;
}

qint32 SonvexRangeEffect::applySettings()
{
    const qint32 status = SonvexUnitEffect::applySettings();
    mNetwork.addRenderNotifications();
    return status;
}

qint32 SonvexRangeEffect::unloadSettings()
{
    // The notifications go first and the captures last, after the base has unloaded its settings.
    mNetwork.removeRenderNotifications();
    const qint32 status = SonvexUnitEffect::unloadSettings();
    mNetwork.deleteCaptures();
    return status;
}

void SonvexRangeEffect::pause()
{
    mNetwork.removeRenderNotifications();
    SonvexUnitEffect::pause();
}

void SonvexRangeEffect::resume()
{
    // The reverse order of pause(): the notifications are added once the base has resumed.
    SonvexUnitEffect::resume();
    mNetwork.addRenderNotifications();
}

void SonvexRangeEffect::applyMuteState()
{
    if (isStereoMode())
        SonvexUnitEffect::applyMuteState();
    else
        mNetwork.setBypass(shouldSkipUnit());
}

// The own node and the network's, whatever the mode; the first error of all.
void SonvexRangeEffect::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    // The own node is loaded from the network's callback, even after a network error, which then
    // wins over the own node's. The engine is captured by reference and must outlive both loads.
    mNetwork.nodes().load(engine, [this, &engine, completion](const platform::Error &networkError) {
        mNetwork.applyNodeSettings();
        SonvexUnitEffect::loadAudioNodesIntoGraph(engine, [completion, networkError](const platform::Error &error) {
            completion(networkError ? networkError : error);
        });
    });
}

qint32 SonvexRangeEffect::unloadUnitFromEngine(QFAudioEngine &engine)
{
    // Settings go before the nodes they belong to. The status returned is that of the own node
    // alone.
    unloadSettings();
    mNetwork.nodes().unload(engine);
    return unloadAudioNodesFromEngine(engine);
}

qint32 SonvexRangeEffect::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    if (isStereoMode())
        return SonvexUnitEffect::connectToUnit(upstream, engine);
    // Without an upstream nothing is connected and the active flag stays as it was.
    if (!upstream)
        return 0;
    const qint32 status = mNetwork.connect(upstream->getOutputAudioUnit(), upstream->isAudioUnitWithoutNode(), engine);
    // The flag is raised whatever the status, so removeConnectionfromGraph() also disconnects
    // after a connect that returned an error.
    node().setHasActiveConnection(true);
    return status;
}

qint32 SonvexRangeEffect::removeConnectionfromGraph(QFAudioEngine &engine)
{
    if (isStereoMode())
        return SonvexUnitEffect::removeConnectionfromGraph(engine);
    const qint32 status = engineNode().hasActiveConnection() ? mNetwork.disconnect(engine) : 0;
    node().setHasActiveConnection(false);
    return status;
}

qint32 SonvexRangeEffect::applyInputFormat(const platform::AudioFormat &format)
{
    if (isStereoMode())
        return SonvexUnitEffect::applyInputFormat(format);
    return mNetwork.applyInputFormat(format);
}

qint32 SonvexRangeEffect::applyOutputFormat(const platform::AudioFormat &format)
{
    if (isStereoMode())
        return SonvexUnitEffect::applyOutputFormat(format);
    const qint32 status = mNetwork.applyOutputFormat(format);
    // The network gets its parameter values again after each change of output format.
    qf_didChangeParameter(0);
    return status;
}

QFAudioEngineNode *SonvexRangeEffect::getOutputAudioUnit() const
{
    return isStereoMode() ? SonvexUnitEffect::getOutputAudioUnit() : mNetwork.nodes().node(QFChannelSplitNetwork::FinalMixer);
}

void SonvexRangeEffect::qf_didChangeParameter(quint32 id)
{
    if (id != 0)
        return;
    // The index is both the place in the lists and the unit's parameter id, so the table's order
    // decides which parameter gets which range.
    for (quint32 index = 0; index < mMinimumValues.size(); ++index) {
        if (isStereoMode())
            setUnitParameter(index, sv_valueForIndex(index));
        else
            mNetwork.setParameter(index, sv_valueForIndex(index));
    }
}
