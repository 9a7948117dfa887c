#pragma once

#include "helper/audioengine/QFEffectNodeSet.h"

class SonvexMac3DEffect;

// The 3D effect's graph for stereo input: the left channel feeds a
// front-left and a rear-left source, the right channel a front-right and a
// rear-right one, each through its own band equalizer into a bus of the 3D
// mixer; beside them a low-passed woofer and a high-passed tweeter path. The
// effect's own node (a stereo mixer) adds the three. The channels are
// captured after the surround root splitter and written over the two
// converters' output, so that each converter carries one pure channel.
class Sonvex3DStereoGraph
{
public:
    enum Node {
        SurroundMixer,
        RootSplitter,
        FilterSplitter,
        Woofer,
        Tweeter,
        SurroundRootSplitter,
        LeftSplitter,
        RightSplitter,
        RightConverter,
        LeftConverter,
        NBand0,
        NBand1,
        NBand2,
        NBand3,
        NodeCount,
    };

    explicit Sonvex3DStereoGraph(SonvexMac3DEffect &effect);

    QFEffectNodeSet &nodes() { return mNodes; }
    const QFEffectNodeSet &nodes() const { return mNodes; }
    // The band equalizer of a 3D mixer bus: buses 1 to 3 their own, any other the first.
    platform::AudioUnit *equalizerForBus(int bus) const;
    qint32 connect(QFAudioEngineNode *upstream, bool direct, QFAudioEngine &engine);
    qint32 disconnect(QFAudioEngine &engine);
    qint32 applyInputFormat(const platform::AudioFormat &format);
    qint32 applyOutputFormat(const platform::AudioFormat &format);
    void addRenderNotifications();
    void removeRenderNotifications();

private:
    void capture(platform::RenderPhase phase, int bus, platform::AudioBuffers &buffers);

    SonvexMac3DEffect &mEffect;
    QFEffectNodeSet mNodes;
};
