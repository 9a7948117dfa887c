/*
 * Plays one source through parallel mixer branches and blends them in a 3D mixer with one input
 * bus per branch. A binary tree of two-way splitters multiplies the source's output, and the
 * mixer's result passes through optional reverb and multiband units to the output. A start
 * rebuilds the whole: setupGraph creates the nodes, then updateGraph sets formats, makes the
 * connections and initializes the graph. These steps share mGraph, the splitter tree and the leaf
 * list, and detachUnits takes the nodes out before it frees the tree.
 */
#include "QFCoreAudioKit/QFParallelEffectsPlayThrough.h"

#include "KitStatusLog.h"
#include "platform/audio/SpatialMixerUnit.h"

using platform::AudioFormat;
using platform::SpatialMixerUnit;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kParallelSite { "CAPlayThrough", "QFCoreAudioKit/QFCoreAudioKit/QFParallelEffectsPlayThrough" };

// Every splitter of the tree, children before their node.
template<typename Visit>
void forEachSplitter(const AudioSplitterNode *node, Visit visit)
{
    if (!node)
        return;
    forEachSplitter(node->left.get(), visit);
    forEachSplitter(node->right.get(), visit);
    visit(*node);
}

} // namespace

// The three effect units are created here and held in smart pointers; the source and output units
// are plain pointers and have to stay valid while the graph uses them.
QFParallelEffectsPlayThrough::QFParallelEffectsPlayThrough(AudioDeviceID input, AudioDeviceID output, QFAudioUnit *sourceUnit,
                                                           QFAudioUnit *outputUnit)
    : QFPlaythroughHost(input, output, false),
      mSourceUnit(sourceUnit),
      mOutputUnit(outputUnit),
      mMultiband(getMultibandCompressor()),
      mReverb(getReverbUnit()),
      mMixer3D(get3DMixer())
{
    mRequestedOutput = output;
}

QFParallelEffectsPlayThrough::~QFParallelEffectsPlayThrough()
{
    cleanUp();
}

// Does no work and reports success. The branched graph comes from
// initializeParallelAudioPlaythrough, so a call to this method alone builds nothing.
AudioStatus QFParallelEffectsPlayThrough::initializeAudioPlaythrough(AudioDeviceID, AudioDeviceID, std::vector<QFAudioUnit *>)
{
    return audiostatus::kNoError;
}

AudioStatus QFParallelEffectsPlayThrough::initializeParallelAudioPlaythrough(AudioDeviceID input, AudioDeviceID output,
                                                                             QFAudioUnit *sourceUnit, QFAudioUnit *outputUnit)
{
    mSourceUnit = sourceUnit;
    mOutputUnit = outputUnit;
    // Each branch takes a mixer bus of its own, so the mixer's maximum bounds their number.
    // mixerBranches has to be filled before this call.
    if (!mSourceUnit || mixerBranches.empty() || mixerBranches.size() > size_t(SpatialMixerUnit::kMaximumBuses))
        return loggedStatus(kParallelSite, audiostatus::kInvalidParameter, __LINE__);
    if (const AudioStatus status = setUpDevices(input, output, outputUnit))
        return status;
    if (const AudioStatus status = setupGraph())
        return status;
    if (const AudioStatus status = attachUnits(mSourceUnit))
        return status;
    if (const AudioStatus status = updateGraph())
        return status;
    finishInitialization();
    return audiostatus::kNoError;
}

AudioStatus QFParallelEffectsPlayThrough::startPlaythrough()
{
    // A stopped play-through is rebuilt from scratch, so changes made since the last start to the
    // branches or the effect switches take effect here. While it runs, the call changes nothing.
    if (IsRunning())
        return audiostatus::kNoError;
    cleanUp();
    if (const AudioStatus status = initializeParallelAudioPlaythrough(mRequestedInput, mRequestedOutput, mSourceUnit, mOutputUnit))
        return status;
    return QFPlaythroughHost::startPlaythrough();
}

AudioStatus QFParallelEffectsPlayThrough::restartAudioProcessor()
{
    ++mRestarts;
    stopPlaythrough();
    const AudioStatus status = startPlaythrough();
    // After a failed start the object marks itself as waiting and adds device listeners, and the
    // caller still gets the error.
    if (status) {
        mWaitingForDevices = true;
        AddDeviceListeners();
    }
    return status;
}

AudioStatus QFParallelEffectsPlayThrough::setupGraph()
{
    mGraph = std::make_unique<QFAudioGraph>(std::vector<QFAudioUnit *> {});
    mGraph->prepare();
    for (QFAudioUnit *unit : { mMultiband.get(), mReverb.get(), mMixer3D.get(), mOutputUnit })
        if (const AudioStatus status = addNode(*unit))
            return status;
    // A branch that already has a node is skipped, so that it isn't added twice.
    for (QFMixerUnit *branch : mixerBranches)
        if (!branch->getAudioNode())
            branch->addToGraph(*mGraph->graph());
    addSplitterNodes();
    // SetMixerBusCount returns kNoInstance while the mixer has no audio unit, so the mixer's node
    // is added first. The buses are needed before updateGraph gives each one a format and a
    // connection.
    if (const AudioStatus status = SetMixerBusCount(quint32(mixerBranches.size())))
        return loggedStatus(kParallelSite, status, __LINE__);
    return addNode(*mSourceUnit);
}

AudioStatus QFParallelEffectsPlayThrough::addNode(QFAudioUnit &unit)
{
    return loggedStatus(kParallelSite, unit.addToGraph(*mGraph->graph()), __LINE__);
}

// N branches need N - 1 splitters: a node for n outputs gives n - n/2 of
// them to its left child and n/2 to its right one.
void QFParallelEffectsPlayThrough::addSplitterNodes()
{
    mLeafSplitters.clear();
    mSplitterRoot = createSplitter(int(mixerBranches.size()));
}

std::unique_ptr<AudioSplitterNode> QFParallelEffectsPlayThrough::createSplitter(int count)
{
    // One output needs no splitter, so a count below 2 ends the recursion with null, and the
    // parent's output is free to feed a branch directly.
    if (count < 2)
        return nullptr;
    auto node = std::make_unique<AudioSplitterNode>();
    node->splitter.reset(getSplitter());
    addNode(*node->splitter);
    // Five branches split into 3 on the left and 2 on the right, and the 3 into 2 and 1. That
    // makes four splitters, for 5, 3, 2 and 2 outputs.
    node->left = createSplitter(count - count / 2);
    node->right = createSplitter(count / 2);
    // Runs after both children are built, so the list has children before parents. A node with one
    // child is listed too, for its other output. The pointers are borrowed from the tree and are
    // valid only as long as it is.
    if (!node->left || !node->right)
        mLeafSplitters.push_back(node.get());
    return node;
}

AudioStatus QFParallelEffectsPlayThrough::connect(AUNode source, int sourceBus, AUNode destination, int destinationBus)
{
    return loggedStatus(kParallelSite, mGraph->graph()->connect(source, sourceBus, destination, destinationBus), __LINE__);
}

AudioStatus QFParallelEffectsPlayThrough::connectSplitterToSource(const AudioSplitterNode &node)
{
    const AUNode from = node.splitter->getAudioNode();
    // Output 0 goes to the left child and output 1 to the right one. An output without a child is
    // left open for feedBranches.
    if (node.left) {
        if (const AudioStatus status = connect(from, 0, node.left->splitter->getAudioNode(), 0))
            return status;
        if (const AudioStatus status = connectSplitterToSource(*node.left))
            return status;
    }
    if (node.right) {
        if (const AudioStatus status = connect(from, 1, node.right->splitter->getAudioNode(), 0))
            return status;
        return connectSplitterToSource(*node.right);
    }
    return audiostatus::kNoError;
}

AudioStatus QFParallelEffectsPlayThrough::updateGraph()
{
    platform::AudioGraph &graph = *mGraph->graph();
    // The graph stays uninitialized while formats and connections change, and also when one of the
    // steps below fails.
    graph.uninitialize();
    if (const AudioStatus status = setFormatDescriptionAudioUnits(mInputClientFormat, { mInputClientFormat.sampleRate, 2 }))
        return status;
    if (const AudioStatus status = feedBranches())
        return status;
    // Branch i lands on mixer bus i, so the bus argument of the mixer parameter methods is the
    // branch's index.
    for (size_t i = 0; i < mixerBranches.size(); ++i)
        if (const AudioStatus status = connect(mixerBranches[i]->getAudioNode(), 0, mMixer3D->getAudioNode(), int(i)))
            return status;
    if (const AudioStatus status = connectEnd())
        return status;
    return loggedStatus(kParallelSite, graph.initialize(), __LINE__);
}

// The source into the tree, and every free output of a leaf into the next
// branch; a single branch takes the source itself.
AudioStatus QFParallelEffectsPlayThrough::feedBranches()
{
    platform::AudioGraph &graph = *mGraph->graph();
    if (!mSplitterRoot)
        return loggedStatus(kParallelSite, mixerBranches.front()->connectUnitToBus(graph, mSourceUnit, 0), __LINE__);
    if (const AudioStatus status = connect(mSourceUnit->getAudioNode(), 0, mSplitterRoot->splitter->getAudioNode(), 0))
        return status;
    if (const AudioStatus status = connectSplitterToSource(*mSplitterRoot))
        return status;
    // With three branches the leaf list holds the left child, then the root. The child's outputs 0
    // and 1 feed branches 0 and 1; the root's output 0 is taken by the child, so its output 1
    // feeds branch 2.
    size_t branch = 0;
    for (const AudioSplitterNode *leaf : mLeafSplitters)
        for (const int bus : { 0, 1 })
            if ((bus == 0 ? !leaf->left : !leaf->right) && branch < mixerBranches.size())
                if (const AudioStatus status = mixerBranches[branch++]->connectUnitToBus(graph, leaf->splitter.get(), bus))
                    return loggedStatus(kParallelSite, status, __LINE__);
    return audiostatus::kNoError;
}

// 3D mixer [-> reverb] [-> multiband compressor] -> output.
AudioStatus QFParallelEffectsPlayThrough::connectEnd()
{
    AUNode last = mMixer3D->getAudioNode();
    // An effect that is off is passed over: with only multiband on, the mixer connects straight to
    // the compressor, and the reverb's node stays in the graph without a connection.
    for (const auto &[on, unit] : { std::pair { reverbOn, mReverb.get() }, std::pair { multibandOn, mMultiband.get() } }) {
        if (!on)
            continue;
        if (const AudioStatus status = connect(last, 0, unit->getAudioNode(), 0))
            return status;
        last = unit->getAudioNode();
    }
    return connect(last, 0, mOutputUnit->getAudioNode(), 0);
}

// The branches run in the input's format, the 3D mixer and what follows it in stereo.
AudioStatus QFParallelEffectsPlayThrough::setFormatDescriptionAudioUnits(const AudioFormat &input, const AudioFormat &output)
{
    if (const AudioStatus status = loggedStatus(kParallelSite, mSourceUnit->setInputFormat(input), __LINE__))
        return status;
    if (const AudioStatus status = loggedStatus(kParallelSite, mSourceUnit->setOutputFormat(input), __LINE__))
        return status;
    setStreamFormataToSplitter(mSplitterRoot.get(), input);
    for (QFMixerUnit *branch : mixerBranches) {
        branch->setInputFormat(input);
        branch->setOutputFormat(input);
    }
    // The mixer is absent from the input loop below because its inputs take the branch format, one
    // bus at a time.
    if (const AudioStatus status = setStreamFormatToMixerInputs(input))
        return status;
    for (QFAudioUnit *unit : { mMultiband.get(), mReverb.get(), mOutputUnit })
        if (const AudioStatus status = loggedStatus(kParallelSite, unit->setInputFormat(output), __LINE__))
            return status;
    for (QFAudioUnit *unit : { mMixer3D.get(), mMultiband.get(), mReverb.get(), mOutputUnit })
        if (const AudioStatus status = loggedStatus(kParallelSite, unit->setOutputFormat(output), __LINE__))
            return status;
    return audiostatus::kNoError;
}

void QFParallelEffectsPlayThrough::setStreamFormataToSplitter(const AudioSplitterNode *root, const AudioFormat &format)
{
    forEachSplitter(root, [&format](const AudioSplitterNode &each) {
        platform::AudioUnit &splitter = *each.splitter->getAudioUnit();
        loggedStatus(kParallelSite, splitter.setInputFormat(0, format), __LINE__);
        for (int bus = 0; bus < splitter.outputBusCount(); ++bus)
            loggedStatus(kParallelSite, splitter.setOutputFormat(bus, format), __LINE__);
    });
}

AudioStatus QFParallelEffectsPlayThrough::setStreamFormatToMixerInputs(const AudioFormat &format)
{
    for (size_t bus = 0; bus < mixerBranches.size(); ++bus)
        if (const AudioStatus status = loggedStatus(kParallelSite, mMixer3D->getAudioUnit()->setInputFormat(int(bus), format), __LINE__))
            return status;
    return audiostatus::kNoError;
}

void QFParallelEffectsPlayThrough::detachUnits()
{
    if (!mGraph)
        return;
    platform::AudioGraph &graph = *mGraph->graph();
    for (QFMixerUnit *branch : mixerBranches)
        branch->removeFromGraph(graph);
    // Removal goes through the splitter objects, so it has to come before the tree is reset.
    // mLeafSplitters is emptied with the tree because it points into it.
    forEachSplitter(mSplitterRoot.get(), [&graph](const AudioSplitterNode &node) { node.splitter->removeFromGraph(graph); });
    for (QFAudioUnit *unit : { mSourceUnit, mOutputUnit, mMultiband.get(), mReverb.get(), mMixer3D.get() })
        if (unit)
            unit->removeFromGraph(graph);
    mSplitterRoot.reset();
    mLeafSplitters.clear();
}

AudioStatus QFParallelEffectsPlayThrough::setMixerParameter(float value, quint32 parameter, quint32 bus)
{
    platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    return mixer ? mixer->setParameter(parameter, platform::AudioScope::Input, bus, value) : QFAudioUnit::kNoInstance;
}

float QFParallelEffectsPlayThrough::getMixerParameterValue(quint32 parameter, quint32 bus) const
{
    const platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    // A result of 0 can be a real value, a failed read or a mixer without an audio unit.
    return mixer ? mixer->parameter(parameter, platform::AudioScope::Input, bus).value_or(0.0f) : 0.0f;
}

quint32 QFParallelEffectsPlayThrough::spatialAlgorithmForBus(quint32 bus) const
{
    const platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    return mixer ? mixer->integerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, platform::AudioScope::Input, bus).value_or(0) : 0;
}

AudioStatus QFParallelEffectsPlayThrough::setSpatialAlgorithm(quint32 algorithm, quint32 bus)
{
    platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    if (!mixer)
        return QFAudioUnit::kNoInstance;
    const AudioStatus status = mixer->setIntegerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, platform::AudioScope::Input, bus, algorithm);
    // Choosing an algorithm also turns on the internal reverb for the whole mixer, which undoes an
    // earlier switchReverbSetting(false). Only the algorithm's status is returned.
    mixer->setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, platform::AudioScope::Global, 0, 1);
    return status;
}

// The bus argument is ignored, as the property has global scope. This is the mixer's own reverb,
// separate from the reverb unit that reverbOn puts into the chain.
AudioStatus QFParallelEffectsPlayThrough::switchReverbSetting(bool on, quint32)
{
    platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    return mixer ? mixer->setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, platform::AudioScope::Global, 0, on ? 1 : 0)
                 : QFAudioUnit::kNoInstance;
}

bool QFParallelEffectsPlayThrough::reverbSetting(quint32) const
{
    const platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    return mixer && mixer->integerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, platform::AudioScope::Global, 0).value_or(0) != 0;
}

AudioStatus QFParallelEffectsPlayThrough::setMultibandValues(const QFAudioUnitParameter *events, int count)
{
    return mMultiband->scheduleParameters(events, count);
}

AudioStatus QFParallelEffectsPlayThrough::SetMixerBusCount(quint32 count)
{
    platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    return mixer ? mixer->setIntegerProperty(SpatialMixerUnit::kElementCountProperty, platform::AudioScope::Input, 0, count) : QFAudioUnit::kNoInstance;
}

AudioStatus QFParallelEffectsPlayThrough::ConfigureGraphForChannelLayout()
{
    const AudioFormat stereo { 44100, 2 };
    platform::AudioUnit *output = mOutputUnit ? mOutputUnit->getAudioUnit() : nullptr;
    platform::AudioUnit *mixer = mMixer3D->getAudioUnit();
    if (!output || !mixer)
        return QFAudioUnit::kNoInstance;
    // These formats hold until the next updateGraph, which sets stereo at the input client
    // format's sample rate. Only the mixer's status reaches the caller.
    output->setInputFormat(0, stereo);
    return mixer->setOutputFormat(0, stereo);
}
