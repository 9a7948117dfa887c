#pragma once

#include "helper/audioengine/QFEffectNodeSet.h"

#include <atomic>
#include <vector>

class SonvexMac3DEffect;

// The 3D effect's graph for mono and multichannel input. Its first node
// passes the source through; after it renders, the channels that carry
// sound are found (by their largest magnitude) and every channel is cached.
// Further down the graph has the stereo graph's shape plus a centre source,
// and each splitter's output is written over with the cached channel its
// source stands for, scaled by the user's levels: a mono or stereo source is
// spread over the front and rear sources, a multichannel one drives each
// source from its own channel. The cache holds the largest slice a unit
// renders for every channel of the output format, made when the format is
// applied, never while rendering.
class Sonvex3DDriverGraph
{
public:
    enum Node {
        Passthrough,
        Converter,
        RootSplitter,
        SurroundRootSplitter,
        SurroundSplitter,
        FilterSplitter,
        LeftSplitter,
        RightSplitter,
        Woofer,
        Tweeter,
        NBand0,
        NBand1,
        NBand2,
        NBand3,
        SurroundMixer,
        FinalMixer,
        NodeCount,
    };
    // What the analysis found: one channel sounds, only left and right, or more.
    enum SourceMode : quint64 {
        Mono = 1,
        Stereo = 2,
        Surround = 3,
    };
    // Test gains a developer's file may give ("left_front", "right_front", "center").
    struct TestMix
    {
        bool present = false;
        float leftFront = 0;
        float rightFront = 0;
        float center = 0;
    };

    explicit Sonvex3DDriverGraph(SonvexMac3DEffect &effect);

    QFEffectNodeSet &nodes() { return mNodes; }
    const QFEffectNodeSet &nodes() const { return mNodes; }
    platform::AudioUnit *equalizerForBus(int bus) const;
    // Stops at the first step that fails, and answers its status.
    qint32 connect(QFAudioEngineNode *upstream, int upstreamBus, bool direct, QFAudioEngine &engine);
    qint32 disconnect(QFAudioEngine &engine);
    qint32 applyInputFormat(const platform::AudioFormat &format);
    qint32 applyOutputFormat(const platform::AudioFormat &format);
    void addRenderNotifications();
    void removeRenderNotifications();
    // Empty until an output format is applied again.
    void deleteCache();
    quint64 sourceMode() const { return mSourceMode.load(std::memory_order_relaxed); }
    void resetSourceMode() { mSourceMode.store(Stereo, std::memory_order_relaxed); }
    void setTestMix(const TestMix &mix);

    // The source mode of a slice: 0 when no channel sounds. `left` and `right` the layout's indexes (-1 none).
    static quint64 sourceModeOf(const platform::AudioBuffers &buffers, int left, int right, int &activeChannel);

private:
    bool hasCached(int channel) const;
    // Writes the cached channel over the buffer; false when there is none to write.
    bool copyCached(int channel, float *into, qsizetype frames) const;
    void analyseAndCache(const platform::AudioBuffers &buffers);
    void feedSide(bool left, int bus, platform::AudioBuffers &buffers);
    void feedCentre(int bus, platform::AudioBuffers &buffers);
    void feedFilters(int bus, platform::AudioBuffers &buffers);
    float level(quint32 sourceSwitch, quint32 levelId) const;

    SonvexMac3DEffect &mEffect;
    QFEffectNodeSet mNodes;
    std::vector<std::vector<float>> mCache;
    std::atomic<quint64> mSourceMode = Stereo;
    std::atomic<bool> mTestPresent = false;
    std::atomic<float> mTestLeftFront = 0;
    std::atomic<float> mTestRightFront = 0;
    std::atomic<float> mTestCenter = 0;
};
