/*
 * Checks how SonvexReverbEffect turns a room type into settings of the matrix reverb unit, and how
 * long the resulting tails last. The settings tests write a small table before the effect is made,
 * put the effect in an offline chain and read the values back from the unit itself. The tail test
 * writes no table and measures rendered sound instead.
 */
#include "EffectTables.h"
#include "OfflineChain.h"
#include "helper/audioengine/QFDebugOverrides.h"
#include "helper/audioengine/SonvexReverbEffect.h"
#include "platform/audio/MatrixReverbUnit.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>

#include <gtest/gtest.h>

using platform::MatrixReverbUnit;

namespace {

// Builds one room as the table holds it, with setting ids as decimal string keys. Settings the
// tests do not look at get 0.5, so the room is complete.
QVariantMap roomOf(double dryWet, double largeSize, double preDelay)
{
    QVariantMap room;
    for (int id = 0; id < SonvexReverbEffect::kSettings; ++id)
        room.insert(QString::number(id), 0.5);
    // Inserting under an existing key replaces its value, so these three must come after the loop
    // or the 0.5 would overwrite them.
    room.insert(QStringLiteral("0"), dryWet);
    room.insert(QStringLiteral("3"), largeSize);
    room.insert(QStringLiteral("4"), preDelay);
    return room;
}

// Holds three rooms only. The small room's 37.9 has a fraction so that cutting it (37) can be told
// from rounding it (38).
void writeReverbTable(EffectTables &tables)
{
    tables.write(QStringLiteral("Reverb2.plist"),
                 { { QStringLiteral("DefaultValues"), QVariantMap { { QStringLiteral("SmallRoom"), roomOf(37.9, 0.4, 0.01) }, { QStringLiteral("MediumRoom"), roomOf(20, 0.8, 0.02) }, { QStringLiteral("LargeRoom"), roomOf(45, 1.2, 0.03) } } } });
}

} // namespace

TEST(SonvexReverbEffect, EachRoomTypeHasItsRoom)
{
    // Types 0 and 8 lie outside the named rooms 1 to 7 and fall back to the small room.
    const std::pair<int, const char *> rooms[] = { { 0, "SmallRoom" }, { 1, "SmallRoom" }, { 2, "MediumRoom" }, { 3, "LargeRoom" }, { 4, "Chamber" }, { 5, "LargeHall" }, { 6, "Cathedral" }, { 7, "Plate" }, { 8, "SmallRoom" } };
    for (const auto &[type, key] : rooms)
        EXPECT_EQ(SonvexReverbEffect::parameterInfoKeyForRoomType(type), QString::fromLatin1(key)) << type;
}

// A room brings its settings, its mixes as whole numbers; the dry/wet
// values of parameter 1 are kept by room.
TEST(SonvexReverbEffect, ARoomBringsItsSettingsAndTheDryWetIsKeptByRoom)
{
    EffectTables tables;
    writeReverbTable(tables);
    auto reverb = std::make_shared<SonvexReverbEffect>();
    OfflineChain chain({ reverb });
    // No room was chosen yet, so these are the small room's values: it is the one an effect starts
    // with.
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kDryWetMix), 37);
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kLargeSize), 0.4f);
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kPreDelay), 0.01f);

    reverb->setValue(2, 0);
    // The key "2" is the room type chosen just above, and the last argument is the parameter id.
    // As that room is the current one, the 50 also reaches the unit at once.
    reverb->setCustomValue(QVariantMap { { QStringLiteral("2"), 50.0 } }, 1);
    EXPECT_FLOAT_EQ(reverb->valueForParameterId(1), 50);
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kDryWetMix), 50);
    reverb->setValue(3, 0);
    // Nothing is kept for room 3, so the parameter reads 0, but that 0 is not sent to the unit.
    EXPECT_FLOAT_EQ(reverb->valueForParameterId(1), 0);
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kDryWetMix), 45) << "the room's own, until parameter 1 changes";
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kLargeSize), 1.2f);
}

// A developer's override file counts in debug builds only; one without an
// entry for the room leaves the table's room as it is.
TEST(SonvexReverbEffect, TheHomeFoldersOverrideFileCountsOnlyInDebugBuildsAndOnlyForItsRooms)
{
    testsupport::TemporaryHome home;
    EffectTables tables;
    writeReverbTable(tables);
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Music")));
    QVariantMap small;
    small.insert(QStringLiteral("dry_wet_mix"), 80.6);
    small.insert(QStringLiteral("large_size"), 3.0);
    // A result that tests true means the write failed, hence the check for false.
    ASSERT_FALSE(platform::PropertyList::writeFile(QDir(home.path()).filePath(SonvexReverbEffect::kOverridePath),
                                                   QVariantMap { { QStringLiteral("SmallRoom"), small } }, platform::PropertyList::Format::Xml));
    auto reverb = std::make_shared<SonvexReverbEffect>();
    OfflineChain chain({ reverb });
    // Both kinds of build are covered. Where the file is read, its entry replaces the whole room
    // instead of being merged into it: the missing pre-delay does not fall back to the table's
    // 0.01. The 80.6 is cut to 80 like a table value.
    if (QFDebugOverrides::areRead()) {
        EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kDryWetMix), 80);
        EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kLargeSize), 3);
        EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kPreDelay), 0.001f) << "absent: 0, the unit's least";
    } else {
        EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kDryWetMix), 37);
        EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kLargeSize), 0.4f);
    }
    reverb->setValue(2, 0); // no entry in the file
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kDryWetMix), 20);
    EXPECT_FLOAT_EQ(unitParameterOf(*reverb, MatrixReverbUnit::kLargeSize), 0.8f);
}

// With the shipped rooms, a burst's tail lasts longer in a bigger room.
TEST(SonvexReverbEffect, TheTailGrowsFromTheSmallRoomToTheCathedral)
{
    EffectTables tables;
    auto tailOf = [](int roomType) {
        auto reverb = std::make_shared<SonvexReverbEffect>();
        OfflineChain chain({ reverb });
        reverb->setValue(float(roomType), 0);
        // The burst lasts 0.1 s (4800 frames at 48 kHz) of the 3 s rendered, which leaves 2.9 s as
        // the longest tail that can be measured.
        chain.source->tone.soundingFrames = 4800;
        chain.source->tone.sampleRate = 48000;
        const std::vector<float> samples = chain.render(48000 * 3);
        // How long the tail stays within 40 dB of its loudest.
        double loudest = 0;
        size_t last = 0;
        // Starts after the burst, so the peak is the tail's own and the level of the tone itself
        // does not shift the threshold.
        for (size_t i = 4800; i < samples.size(); ++i)
            loudest = std::max(loudest, double(std::fabs(samples[i])));
        // A factor of 0.01 in amplitude is 40 dB down. Keeping the last sample above it, not
        // stopping at the first one below, lets the tail pass through zero crossings and quiet
        // gaps.
        for (size_t i = 4800; i < samples.size(); ++i)
            if (std::fabs(samples[i]) > loudest * 0.01)
                last = i;
        return double(last - 4800) / 48000;
    };
    const double small = tailOf(1);
    const double hall = tailOf(5);
    const double cathedral = tailOf(6);
    EXPECT_LT(small, hall);
    EXPECT_LT(hall, cathedral);
    // An absolute bound as well, since the two comparisons would also hold for three very short
    // tails.
    EXPECT_GT(cathedral, 1.0);
}
