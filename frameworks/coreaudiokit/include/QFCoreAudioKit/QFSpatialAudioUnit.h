#pragma once

#include "QFCoreAudioKit/QFAudioUnit.h"

#include "platform/audio/AudioBuffers.h"

#include <array>

// Six channels (left, centre, right, LFE, left and right surround, by
// buffer) in three stereo paths, each a multichannel mixer and a matrix
// reverb: the front pair (buffers 0 and 2), the surround pair (4 and 5) and
// the centre with the LFE (1 and 3). An end mixer of three buses, one per
// path, rebuilds the six channels: its own mix at a fifth, the front and
// surround reverbs on their channels, the centre and LFE dry. The unit's
// node and audio unit are the end mixer's. The render notifications copy
// what the paths rendered, in pull order, on the render thread.
class QFCOREAUDIOKIT_EXPORT QFSpatialAudioUnit : public QFAudioUnit
{
public:
    enum Stage { Splitter1,
                 Splitter2,
                 FrontMixer,
                 FrontReverb,
                 SurroundMixer,
                 SurroundReverb,
                 CentreMixer,
                 CentreReverb,
                 kStageCount };
    static constexpr int kEndMixerBuses = 3;

    QFSpatialAudioUnit();

    // The status of setting the first splitter's slice size.
    platform::AudioStatus addToGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus removeFromGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus connectUnit(platform::AudioGraph &graph, QFAudioUnit *source) override;
    platform::AudioStatus setInputFormat(const platform::AudioFormat &format) override;
    platform::AudioStatus setOutputFormat(const platform::AudioFormat &format) override;
    void reApplyParameters() override {}

    platform::AudioUnit *stageUnit(Stage stage) const { return mUnits[size_t(stage)]; }
    AUNode stageNode(Stage stage) const { return mNodes[size_t(stage)]; }
    // A format's two-channel form, at its rate.
    static platform::AudioFormat stereoForm(const platform::AudioFormat &format) { return { format.sampleRate, 2 }; }

protected:
    void unitDidRender(platform::AudioBuffers &buffers) override;

private:
    platform::AudioStatus addStage(platform::AudioGraph &graph, Stage stage, const AudioComponentDescription &description);
    void setUpMixer(platform::AudioUnit *mixer, int buses);
    void watchStages();
    platform::AudioStatus setStageFormats(const std::initializer_list<Stage> &stages, bool input, const platform::AudioFormat &format);
    void splitterRendered(const platform::AudioBuffers &buffers);
    // A path's mixer: its two channels at `ownGain`, plus the input channels given.
    void pathMixerRendered(platform::AudioBuffers &buffers, float ownGain, int firstInput, int secondInput) const;

    // What the first splitter rendered, by buffer; made with the formats,
    // so that rendering allocates nothing.
    platform::AudioBuffers mInputCopies;
    // What the front, surround and centre reverbs rendered.
    std::array<platform::AudioBuffers, 3> mReverbCopies;
    std::array<platform::AudioUnit *, kStageCount> mUnits {};
    std::array<AUNode, kStageCount> mNodes {};
};
