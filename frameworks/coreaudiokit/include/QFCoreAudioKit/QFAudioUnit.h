#pragma once

#include "QFCoreAudioKit/QFCoreAudioKitExport.h"
#include "platform/audio/AudioGraph.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

using AUNode = platform::AudioGraph::Node;
using AudioComponentDescription = platform::AudioComponentDescription;

// A parameter's id and value: one remembered by a unit, or one to set.
struct QFAudioUnitParameter
{
    quint32 parameterId = 0;
    float value = 0;
    bool operator==(const QFAudioUnitParameter &) const = default;
};

// One audio component of a kit graph: its description, its node in a graph
// (or an instance of its own), the parameters last set, and a ramp that moves
// parameters to their targets over kRampSteps render cycles. Statuses are 0
// for success. Built, connected and given formats on the client's thread; the
// ramp steps run on the render thread.
class QFCOREAUDIOKIT_EXPORT QFAudioUnit
{
public:
    static constexpr int kRampSteps = 86;
    // How many parameters one ramp moves at most.
    static constexpr int kMaximumRampParameters = 16;
    // What a unit without an instance answers to parameter calls.
    static constexpr platform::AudioStatus kNoInstance = -1;
    // Told after every slice the unit's audio unit rendered, on the render thread.
    using PostRenderProc = void (*)(void *context, platform::AudioBuffers &buffers);

    explicit QFAudioUnit(const AudioComponentDescription &description);
    virtual ~QFAudioUnit();
    QFAudioUnit(const QFAudioUnit &) = delete;
    QFAudioUnit &operator=(const QFAudioUnit &) = delete;

    // An instance of its own, outside any graph, which the unit disposes.
    platform::AudioStatus loadAudioUnit();
    bool isComponentExists() const { return mComponentExists; }
    const AudioComponentDescription &getComponentDescription() const { return mDescription; }
    bool isInGraph() const { return mInGraph; }

    virtual platform::AudioStatus addToGraph(platform::AudioGraph &graph);
    virtual platform::AudioStatus removeFromGraph(platform::AudioGraph &graph);
    // Output 0 of the source into input 0 of this unit; nothing without a source.
    virtual platform::AudioStatus connectUnit(platform::AudioGraph &graph, QFAudioUnit *source);
    virtual platform::AudioStatus setInputFormat(const platform::AudioFormat &format);
    virtual platform::AudioStatus setOutputFormat(const platform::AudioFormat &format);
    virtual AUNode getAudioNode() const { return mNode; }
    virtual platform::AudioUnit *getAudioUnit() const { return mAudioUnit; }
    virtual void reApplyParameters();

    // For hosts that add the nodes themselves.
    void setAudioNode(AUNode node) { mNode = node; }
    void setAudioUnit(platform::AudioUnit *unit);

    platform::AudioStatus setParameter(quint32 id, platform::AudioScope scope, quint32 element, float value);
    // The parameter's value now (global scope, element 0); 0 for one the unit has not.
    float getParameter(quint32 id) const;
    const std::vector<QFAudioUnitParameter> &parameters() const { return mParameters; }
    platform::AudioStatus applyPrameters(const std::vector<QFAudioUnitParameter> &parameters);
    void fillParametersList(const QFAudioUnitParameter *events, int count);
    // The earlier values first (a parameter missing from the events keeps its
    // last one), then the events, which become the remembered list.
    platform::AudioStatus scheduleParameters(const QFAudioUnitParameter *events, int count);

    // Moves each parameter from its value now to the event's over kRampSteps
    // render cycles. kNoInstance outside a graph; kInvalidParameter for more
    // than kMaximumRampParameters events or a parameter the unit has not.
    platform::AudioStatus rampAudioParameters(const QFAudioUnitParameter *events, int count);
    platform::AudioStatus startFadeEffect();
    void stopFadeEffect();
    // The targets at once, the ramp ended.
    void cancelRamping();
    bool isRamping() const { return mRamping.load(std::memory_order_acquire); }
    int rampStepCounter() const { return mRampStepCounter.load(std::memory_order_acquire); }

    // The host's look at every rendered slice; null to stop it.
    void setPostRenderProc(PostRenderProc proc, void *context);

protected:
    // Adds a node of `description` to the graph: the node and its audio unit,
    // or 0 and null when no such unit is built.
    static platform::AudioStatus addSingleNode(platform::AudioGraph &graph, const AudioComponentDescription &description, AUNode &node,
                                               platform::AudioUnit *&unit);
    static platform::AudioStatus connectNodes(platform::AudioGraph &graph, AUNode source, int sourceBus, AUNode destination,
                                              int destinationBus);
    // The kit's render notification on a unit a compound unit made.
    void watchRendering(platform::AudioUnit *unit);
    // After every slice the unit's audio unit rendered, on the render thread,
    // before the host's look at it: a compound unit's last mix.
    virtual void unitDidRender(platform::AudioBuffers & /*buffers*/) {}

private:
    struct Incrementer
    {
        quint32 parameterId = 0;
        float step = 0;
    };

    void constructIncrementerList(const QFAudioUnitParameter *events, int count);
    void renderNotified(platform::RenderPhase phase, platform::AudioBuffers &buffers);
    void incrementParameters();
    void endRamp();

    bool mComponentExists = false;
    std::unique_ptr<platform::AudioUnit> mLoadedInstance;
    std::atomic<int> mRampStepCounter = 0;
    bool mInGraph = false;
    platform::AudioUnit *mAudioUnit = nullptr;
    AUNode mNode = 0;
    AudioComponentDescription mDescription;
    std::vector<QFAudioUnitParameter> mParameters;
    // Made with the unit, so that a ramp allocates nothing while it runs.
    std::array<Incrementer, kMaximumRampParameters> mIncrementers {};
    int mIncrementerCount = 0;
    std::atomic<bool> mRamping = false;
    // Set while the render thread steps the ramp.
    std::atomic<bool> mStepping = false;
    std::atomic<PostRenderProc> mPostRender = nullptr;
    std::atomic<void *> mPostRenderContext = nullptr;
};

// The kit's units by description, each a new unit the caller owns.
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getVarispeedUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getGenericOutputUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getFilePlayerUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getAuFilter();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getReverbUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getEqualizerUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getLeftDataFilter();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getRightDataFilter();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getVolumeboosterAudioUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getCustomAudioUnit();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getSplitter();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getChannelMixer();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getMixer();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *get3DMixer();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getMultibandCompressor();
QFCOREAUDIOKIT_EXPORT QFAudioUnit *getLowPassFilter();

// The descriptions the kit makes its units of (flags 0, mask 2).
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getVarispeedDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getDRCComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getMultibandComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getPhaseInvertComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getLeftDataComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getRightDataComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getMultiChannelMixerComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getStereoMixerComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getSplitterComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getDelayComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getGraphicEqualizerComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getMatrixReverbComponentDescription();
QFCOREAUDIOKIT_EXPORT AudioComponentDescription getAuFilterComponentDescription();
// Any kit description: of that type, subtype and maker.
QFCOREAUDIOKIT_EXPORT AudioComponentDescription kitComponentDescription(quint32 type, quint32 subType, quint32 manufacturer);
