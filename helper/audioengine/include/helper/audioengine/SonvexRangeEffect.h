#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <vector>

// An effect whose one control (0, from 0 to 1) moves every parameter of its
// unit from the table's "MinimumValue" to its "MaximumValue", entry i being
// parameter i. It plays stereo on its own node; the channel-split network
// that multichannel input needs is not built, so such a chain leaves the
// effect out (and says so once).
class SonvexRangeEffect : public SonvexUnitEffect
{
public:
    void initializeParameters();
    // The unit's parameter `index` for the current control.
    float sv_valueForIndex(quint32 index) const;
    bool shouldSkipUnit() const override;
    // Stereo (or no channels yet): the effect's own node.
    bool isStereoMode() const;

    const std::vector<float> &minimumValues() const { return mMinimumValues; }
    const std::vector<float> &maximumValues() const { return mMaximumValues; }

protected:
    SonvexRangeEffect(const platform::AudioComponentDescription &description, qint64 unitType, int renderingUnit, QString tableName);

    void qf_didChangeParameter(quint32 id) override;

private:
    int mRenderingUnit;
    QString mTableName;
    std::vector<float> mMinimumValues;
    std::vector<float> mMaximumValues;
    mutable bool mToldOfMultichannel = false;
};
