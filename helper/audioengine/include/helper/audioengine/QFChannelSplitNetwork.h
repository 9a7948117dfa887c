#pragma once

#include "helper/audioengine/QFEffectNodeSet.h"

#include <atomic>
#include <vector>

class SonvexEffect;

// How a stereo effect plays a mono or multichannel source: two splitters
// part the source into a front pair (left, right), a rear pair (left and
// right surround) and a centre pair (centre, woofer); the front and the rear
// pair each pass through a unit of the effect's own kind, and a three-input
// mixer adds the three pairs. After the first splitter renders, every
// channel is captured; each pair's converter then carries its own two
// channels of the capture. With re-assembly (the compressor), each output
// channel is then written over with its own processed or untouched channel,
// so that a surround source leaves with its channels in their places. The
// captures hold the largest slice for every channel of the source, made
// when the formats are applied, never while rendering.
class QFChannelSplitNetwork
{
public:
    enum Node {
        Level1Splitter,
        Level2Splitter,
        FrontConverter,
        RearConverter,
        CentreConverter,
        FrontUnit,
        RearUnit,
        FinalMixer,
        NodeCount,
    };

    QFChannelSplitNetwork(SonvexEffect &effect, const platform::AudioComponentDescription &unitDescription, bool reassemble);

    QFEffectNodeSet &nodes() { return mNodes; }
    const QFEffectNodeSet &nodes() const { return mNodes; }
    // The converters take one input bus; the mixer three, each at full volume.
    void applyNodeSettings();
    // Answers the last connection's status.
    qint32 connect(QFAudioEngineNode *upstream, bool direct, QFAudioEngine &engine);
    qint32 disconnect(QFAudioEngine &engine);
    qint32 applyInputFormat(const platform::AudioFormat &format);
    qint32 applyOutputFormat(const platform::AudioFormat &format);
    void setParameter(quint32 id, float value);
    void setBypass(bool bypass);
    void addRenderNotifications();
    void removeRenderNotifications();
    void deleteCaptures();
    int channelCount() const { return mChannelCount; }

    // The stereo form of a format: two channels, its rate.
    static platform::AudioFormat stereoForm(const platform::AudioFormat &format) { return { format.sampleRate, 2 }; }

private:
    bool copyFrom(const std::vector<std::vector<float>> &table, int channel, float *into, qsizetype frames) const;
    void capture(const platform::AudioBuffers &buffers);
    void selectPair(quint32 firstLabel, quint32 secondLabel, platform::AudioBuffers &buffers) const;
    void captureProcessed(quint32 firstLabel, quint32 secondLabel, const platform::AudioBuffers &buffers);
    void reassemble(platform::AudioBuffers &buffers) const;

    SonvexEffect &mEffect;
    QFEffectNodeSet mNodes;
    bool mReassemble;
    int mChannelCount = 0;
    std::vector<std::vector<float>> mCapture;
    std::vector<std::vector<float>> mProcessed;
};
