#pragma once

#include "platform/audio/RealFourierTransform.h"

#include <QtGlobal>

#include <vector>

// Watches one channel and keeps three gains between 0 and 1 for bass,
// treble and the upper middle: each falls while its band is loud and
// recovers while it is quiet. Fed slice by slice on the render thread; a
// block of 2048 samples is analysed by a real FFT whose plan is made here,
// never while rendering.
class BassTreble
{
public:
    static constexpr int kBlockSize = 2048;

    // Room for pushes of up to `capacity` samples (at least the largest
    // slice a unit renders); nothing grows while rendering.
    explicit BassTreble(qsizetype capacity = 512);

    void setSoftMode(bool soft) { mSoftMode = soft; }
    bool softMode() const { return mSoftMode; }
    // Bass and treble back to 1; the middle stays.
    void resetLevels();
    // Adds a slice; a full block is analysed and the rest of the push dropped.
    // False for a push larger than the room made.
    bool process(const float *samples, qsizetype count);

    float bassLevel() const { return mBassLevel; }
    float trebleLevel() const { return mTrebleLevel; }
    float midLevel() const { return mMidLevel; }
    bool isMidLevelAdapting() const { return mMidLevelAdapting; }
    int analyses() const { return mAnalyses; }

private:
    void analyse();
    float bandSum(int first, int count) const;
    void adaptBass(double sum);
    void adaptMiddle(double sum);
    void adaptTreble(double sum);

    platform::RealFourierTransform mTransform;
    std::vector<float> mStore;
    std::vector<float> mMagnitudes;
    qsizetype mFill = 0;
    bool mSoftMode = false;
    float mBassLevel = 1.0f;
    float mTrebleLevel = 1.0f;
    float mMidLevel = 1.0f;
    bool mMidLevelAdapting = true;
    int mAnalyses = 0;
};
