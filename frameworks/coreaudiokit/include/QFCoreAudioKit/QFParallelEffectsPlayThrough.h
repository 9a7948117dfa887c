#pragma once

#include "QFCoreAudioKit/QFMixerUnit.h"
#include "QFCoreAudioKit/QFPlaythroughHost.h"

#include <memory>
#include <vector>

// A splitter of the tree that copies the source into the branches: a side
// without a child is a free output, which feeds a branch.
struct QFCOREAUDIOKIT_EXPORT AudioSplitterNode
{
    std::unique_ptr<AudioSplitterNode> left;
    std::unique_ptr<AudioSplitterNode> right;
    std::unique_ptr<QFAudioUnit> splitter;
};

// A playthrough host whose processing fans out: the source unit's sound is
// copied by a tree of two-output splitters into the branches (QFMixerUnit,
// filled by the client before the first start), a 3D mixer sums them with
// one input bus per branch, and an optional matrix reverb and multiband
// compressor follow before the output unit. The graph is built at every
// start; capture, ring, clocks and clipping are the host's.
class QFCOREAUDIOKIT_EXPORT QFParallelEffectsPlayThrough : public QFPlaythroughHost
{
public:
    QFParallelEffectsPlayThrough(AudioDeviceID input, AudioDeviceID output, QFAudioUnit *sourceUnit, QFAudioUnit *outputUnit);
    ~QFParallelEffectsPlayThrough() override;

    // Nothing: the host is built at every start.
    AudioStatus initializeAudioPlaythrough(AudioDeviceID input, AudioDeviceID output, std::vector<QFAudioUnit *> chain) override;
    AudioStatus initializeParallelAudioPlaythrough(AudioDeviceID input, AudioDeviceID output, QFAudioUnit *sourceUnit,
                                                   QFAudioUnit *outputUnit);
    AudioStatus startPlaythrough() override;
    AudioStatus restartAudioProcessor() override;

    // The 3D mixer's input buses.
    AudioStatus setMixerParameter(float value, quint32 parameter, quint32 bus);
    float getMixerParameterValue(quint32 parameter, quint32 bus) const;
    quint32 spatialAlgorithmForBus(quint32 bus) const;
    // Also turns the mixer's own reverb on.
    AudioStatus setSpatialAlgorithm(quint32 algorithm, quint32 bus);
    // The mixer's own reverb, for every bus whichever is named.
    AudioStatus switchReverbSetting(bool on, quint32 bus);
    bool reverbSetting(quint32 bus) const;
    AudioStatus setMultibandValues(const QFAudioUnitParameter *events, int count);
    AudioStatus SetMixerBusCount(quint32 count);
    AudioStatus sv_setMixerBusCount(quint32 count) { return SetMixerBusCount(count); }
    // Stereo float at 44.1 kHz between the 3D mixer and the output, before a start.
    AudioStatus ConfigureGraphForChannelLayout();

    const platform::AudioGraph *graph() const { return mGraph ? mGraph->graph() : nullptr; }
    QFAudioUnit &mixer3D() { return *mMixer3D; }
    QFAudioUnit &reverb() { return *mReverb; }
    QFAudioUnit &multibandCompressor() { return *mMultiband; }
    const AudioSplitterNode *splitterRoot() const { return mSplitterRoot.get(); }
    const std::vector<AudioSplitterNode *> &leafSplitters() const { return mLeafSplitters; }

    bool reverbOn = true;
    bool multibandOn = true;
    // One per 3D mixer input bus, in order; the client's, before the first start.
    std::vector<QFMixerUnit *> mixerBranches;

protected:
    void detachUnits() override;

private:
    AudioStatus setupGraph();
    AudioStatus addNode(QFAudioUnit &unit);
    void addSplitterNodes();
    std::unique_ptr<AudioSplitterNode> createSplitter(int count);
    AudioStatus connectSplitterToSource(const AudioSplitterNode &node);
    AudioStatus updateGraph();
    AudioStatus feedBranches();
    AudioStatus connectEnd();
    AudioStatus setFormatDescriptionAudioUnits(const platform::AudioFormat &input, const platform::AudioFormat &output);
    void setStreamFormataToSplitter(const AudioSplitterNode *root, const platform::AudioFormat &format);
    AudioStatus setStreamFormatToMixerInputs(const platform::AudioFormat &format);
    AudioStatus connect(AUNode source, int sourceBus, AUNode destination, int destinationBus);

    QFAudioUnit *mSourceUnit;
    QFAudioUnit *mOutputUnit;
    std::unique_ptr<QFAudioUnit> mMultiband;
    std::unique_ptr<QFAudioUnit> mReverb;
    std::unique_ptr<QFAudioUnit> mMixer3D;
    std::unique_ptr<AudioSplitterNode> mSplitterRoot;
    std::vector<AudioSplitterNode *> mLeafSplitters;
};
