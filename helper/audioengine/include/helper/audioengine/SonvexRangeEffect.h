#pragma once

#include "helper/audioengine/QFChannelSplitNetwork.h"
#include "helper/audioengine/SonvexUnitEffect.h"

#include <vector>

// An effect whose one control (0, from 0 to 1) moves every parameter of its
// unit from the table's "MinimumValue" to its "MaximumValue", entry i being
// parameter i. A stereo source plays through the effect's own node; a mono
// or multichannel one through a QFChannelSplitNetwork of two such units.
class SonvexRangeEffect : public SonvexUnitEffect
{
public:
    void initializeParameters();
    // The unit's parameter `index` for the current control.
    float sv_valueForIndex(quint32 index) const;
    // Stereo (or no channels yet): the effect's own node.
    bool isStereoMode() const;

    const std::vector<float> &minimumValues() const { return mMinimumValues; }
    const std::vector<float> &maximumValues() const { return mMaximumValues; }
    const QFChannelSplitNetwork &network() const { return mNetwork; }

    qint32 applySettings() override;
    qint32 unloadSettings() override;
    void pause() override;
    void resume() override;
    void applyMuteState() override;
    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    qint32 applyInputFormat(const platform::AudioFormat &format) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;
    QFAudioEngineNode *getOutputAudioUnit() const override;

protected:
    // `reassembles`: the network puts each output channel back in its place.
    SonvexRangeEffect(const platform::AudioComponentDescription &description, qint64 unitType, int renderingUnit, QString tableName, bool reassembles);

    void qf_didChangeParameter(quint32 id) override;

private:
    SonvexUnitNode &node() { return const_cast<SonvexUnitNode &>(engineNode()); }

    int mRenderingUnit;
    QString mTableName;
    std::vector<float> mMinimumValues;
    std::vector<float> mMaximumValues;
    QFChannelSplitNetwork mNetwork;
};
