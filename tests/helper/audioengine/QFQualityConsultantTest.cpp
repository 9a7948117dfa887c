#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/QFQualityConsultedUnit.h"

#include <gtest/gtest.h>

namespace {

// Answers for parameter 6 only and gives -1 for other ids. Its starting 0.5 differs both from the
// 0 read when no unit is registered and from the 0.25 written later, so an untouched unit can be
// told apart.
class ConsultedUnit : public QFQualityConsultedUnit
{
public:
    explicit ConsultedUnit(qint64 type, bool mute = false) : mType(type), mMute(mute) {}
    qint64 unitType() const override { return mType; }
    float valueForParameterId(quint32 id) const override { return id == 6 ? mValue : -1.0f; }
    void setValue(float value, quint32 id) override
    {
        if (id == 6)
            mValue = value;
    }
    bool isMute() const override { return mMute; }
    void didChangeSystemProfile() override { ++profileChanges; }

    int profileChanges = 0;

private:
    qint64 mType;
    bool mMute;
    float mValue = 0.5f;
};

} // namespace

TEST(QFQualityConsultant, EqualizerGlobalGainByProfileRenderingAndQuality)
{
    struct Case
    {
        qint64 profile;
        qint64 rendering;
        qint64 quality;
        float gain;
    };
    // The gains are compared exactly, so the casts repeat each rounding to float. Row two: 0.95 ×
    // 0.91 = 0.8645, then × 0.7 gives about 0.605; row three: 0.95 × 0.86 = 0.817. The rows with
    // rendering mode 1 expect plain constants, without the 0.95.
    const Case cases[] = {
        { 5, 1, 0, 0.6f },
        { 2, 0, 1, float(double(float(0.91 * double(0.95f))) * 0.7) },
        { 0, 0, 0, float(0.86 * double(0.95f)) },
        { 12, 1, 0, 0.86f },
        { 4, 1, 0, 0.82f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile);
        QFQualityConsultant consultant;
        EXPECT_EQ(consultant.equalizerGlobalGain(), 0.95f);
        consultant.setRenderingMode(c.rendering);
        consultant.setQualitySetting(c.quality);
        consultant.setSystemProfile(c.profile);
        EXPECT_EQ(consultant.equalizerGlobalGain(), c.gain);
    }
}

TEST(QFQualityConsultant, KeepsOneUnitPerTypeAndReachesItsParameters)
{
    QFQualityConsultant consultant;
    EXPECT_EQ(consultant.qualityParameter(6, QFQualityConsultant::kGraphicEqualizerUnit), 0.0f);
    consultant.setParameter(1.0f, 6, QFQualityConsultant::kGraphicEqualizerUnit); // none there: nothing
    consultant.setSystemProfile(3);
    EXPECT_EQ(consultant.systemProfile(), 3);

    auto first = std::make_shared<ConsultedUnit>(QFQualityConsultant::kGraphicEqualizerUnit);
    auto second = std::make_shared<ConsultedUnit>(QFQualityConsultant::kGraphicEqualizerUnit);
    consultant.addAudioUnitForQualityConsultion(first);
    // Same type as the first, so it takes that place and the count stays 1. The test's own pointer
    // keeps the first alive to show that later writes pass it by.
    consultant.addAudioUnitForQualityConsultion(second);
    EXPECT_EQ(consultant.registeredUnitCount(), 1);
    consultant.setParameter(0.25f, 6, QFQualityConsultant::kGraphicEqualizerUnit);
    EXPECT_EQ(second->valueForParameterId(6), 0.25f);
    EXPECT_EQ(first->valueForParameterId(6), 0.5f);
    consultant.setSystemProfile(2);
    // One change, not two: profile 3 was set before this unit was added, and adding it did not
    // announce that profile.
    EXPECT_EQ(second->profileChanges, 1);
    EXPECT_EQ(consultant.hasActiveUnit(QFQualityConsultant::kGraphicEqualizerUnit), 1.0f);
    consultant.removeAudioUnitFromQualityConsultation(*first); // whatever is kept under its type
    EXPECT_EQ(consultant.registeredUnitCount(), 0);
    EXPECT_EQ(consultant.hasActiveUnit(QFQualityConsultant::kGraphicEqualizerUnit), 0.0f);
}

TEST(QFQualityConsultant, NightModeIsOffOnlyWithAmbienceAnd3DMuted)
{
    QFQualityConsultant consultant;
    EXPECT_TRUE(consultant.hasNightModeConcerningFXTurnedOn());
    consultant.addAudioUnitForQualityConsultion(std::make_shared<ConsultedUnit>(QFQualityConsultant::kAmbienceUnit, true));
    // A type with no unit registered counts as turned on, so a muted ambience unit alone is not
    // enough.
    EXPECT_TRUE(consultant.hasNightModeConcerningFXTurnedOn());
    consultant.addAudioUnitForQualityConsultion(std::make_shared<ConsultedUnit>(QFQualityConsultant::k3DUnit, true));
    EXPECT_FALSE(consultant.hasNightModeConcerningFXTurnedOn());
    consultant.reset();
    EXPECT_TRUE(consultant.hasNightModeConcerningFXTurnedOn());
}
