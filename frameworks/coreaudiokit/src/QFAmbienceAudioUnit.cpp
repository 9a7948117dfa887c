#include "QFCoreAudioKit/QFAmbienceAudioUnit.h"

#include "KitNodeLinks.h"

using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kAmbienceSite { "QFCustomAudioUnit", "QFCoreAudioKit/QFCoreAudioKit/QFAmbienceAudioUnit" };

} // namespace

QFAmbienceAudioUnit::QFAmbienceAudioUnit() : QFAudioUnit(getPhaseInvertComponentDescription())
{
}

AudioStatus QFAmbienceAudioUnit::addToGraph(platform::AudioGraph &graph)
{
    const std::pair<Stage *, AudioComponentDescription> stages[] = {
        { &mSplitter, getSplitterComponentDescription() },
        { &mPhaseInverter, getPhaseInvertComponentDescription() },
        { &mLeftMultiband, getMultibandComponentDescription() },
        { &mRightMultiband, getMultibandComponentDescription() },
    };
    for (const auto &[stage, description] : stages)
        loggedStatus(kAmbienceSite, addSingleNode(graph, description, stage->node, stage->unit), __LINE__);
    AUNode endNode = 0;
    platform::AudioUnit *endMixer = nullptr;
    loggedStatus(kAmbienceSite, addSingleNode(graph, getMultiChannelMixerComponentDescription(), endNode, endMixer), __LINE__);
    setAudioNode(endNode);
    setAudioUnit(endMixer);
    return audiostatus::kNoError;
}

AudioStatus QFAmbienceAudioUnit::removeFromGraph(platform::AudioGraph &graph)
{
    for (Stage *stage : { &mSplitter, &mRightMultiband, &mPhaseInverter, &mLeftMultiband })
        if (stage->node) {
            graph.removeNode(stage->node);
            stage->node = 0;
            stage->unit = nullptr;
        }
    return QFAudioUnit::removeFromGraph(graph);
}

// The path of the ambience effect: the left branch compressed, then its
// phase inverted; the right branch compressed.
AudioStatus QFAmbienceAudioUnit::connectUnit(platform::AudioGraph &graph, QFAudioUnit *source)
{
    if (!source)
        return audiostatus::kNoError;
    return connectKitLinks(graph, {
                                      { source->getAudioNode(), 0, mSplitter.node, 0 },
                                      { mSplitter.node, 0, mLeftMultiband.node, 0 },
                                      { mLeftMultiband.node, 0, mPhaseInverter.node, 0 },
                                      { mPhaseInverter.node, 0, getAudioNode(), 0 },
                                      { mSplitter.node, 1, mRightMultiband.node, 0 },
                                      { mRightMultiband.node, 0, getAudioNode(), 1 },
                                  },
                           kAmbienceSite);
}

// Every unit's side in the format; both of the splitter's outputs and both
// of the end mixer's inputs.
AudioStatus QFAmbienceAudioUnit::setFormats(bool input, const platform::AudioFormat &format)
{
    for (platform::AudioUnit *unit : { mSplitter.unit, mPhaseInverter.unit, mLeftMultiband.unit, mRightMultiband.unit, getAudioUnit() }) {
        if (!unit)
            continue;
        const bool endMixer = unit == getAudioUnit();
        const int buses = input ? (endMixer ? 2 : 1) : unit->outputBusCount();
        for (int bus = 0; bus < buses; ++bus)
            loggedStatus(kAmbienceSite, input ? unit->setInputFormat(bus, format) : unit->setOutputFormat(bus, format), __LINE__);
    }
    return audiostatus::kNoError;
}

AudioStatus QFAmbienceAudioUnit::setInputFormat(const platform::AudioFormat &format)
{
    return setFormats(true, format);
}

AudioStatus QFAmbienceAudioUnit::setOutputFormat(const platform::AudioFormat &format)
{
    return setFormats(false, format);
}

AudioStatus QFAmbienceAudioUnit::scheduleOn(Stage &stage, const QFAudioUnitParameter *events, int count)
{
    stage.parameters.assign(events, events + count);
    return applyKept(stage);
}

AudioStatus QFAmbienceAudioUnit::applyKept(const Stage &stage)
{
    if (!stage.unit)
        return kNoInstance;
    AudioStatus first = audiostatus::kNoError;
    for (const QFAudioUnitParameter &parameter : stage.parameters) {
        const AudioStatus status = stage.unit->setParameter(parameter.parameterId, platform::AudioScope::Global, 0, parameter.value);
        first = first ? first : status;
    }
    return first;
}

AudioStatus QFAmbienceAudioUnit::setParameterToPhaseInvert(const QFAudioUnitParameter *events, int count)
{
    return scheduleOn(mPhaseInverter, events, count);
}

AudioStatus QFAmbienceAudioUnit::setParameterToMultibandCompressor(const QFAudioUnitParameter *events, int count)
{
    return scheduleOn(mLeftMultiband, events, count);
}

AudioStatus QFAmbienceAudioUnit::setParameterToRightMultibandCompressor(const QFAudioUnitParameter *events, int count)
{
    return scheduleOn(mRightMultiband, events, count);
}

// A rebuilt graph holds new units, which start from silence: they are
// given their kept values, from any thread, as parameters are atomics.
void QFAmbienceAudioUnit::reApplyParameters()
{
    for (const Stage *stage : { &mRightMultiband, &mPhaseInverter, &mLeftMultiband })
        if (stage->unit)
            loggedStatus(kAmbienceSite, applyKept(*stage), __LINE__);
}
