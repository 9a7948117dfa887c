/*
 * Checks which property list the data store picks for a rendering unit number and what a request
 * for its values gives back. The tests share one process-wide store and set up an EffectTables
 * object before asking it for values; the second test then rewrites one of those tables between
 * requests.
 */
#include "helper/audioengine/QFDataStore.h"
#include "EffectTables.h"

#include <gtest/gtest.h>

TEST(QFDataStore, EachUnitHasItsDefaultResourceAndANameGivenWins)
{
    // Units count from 1, so unit n owns entry n - 1: unit 11 is Limiter.plist, while 0 and 12
    // fall just outside the range.
    const QStringList names { "Matsya.plist", "Kurma.plist", "Varaha.plist", "Reverb.plist", "DRC.plist", "Pitch.plist",
                              "Ambience.plist", "Multiband.plist", "Reverb2.plist", "BandAdjustment.plist", "Limiter.plist" };
    for (int unit = 1; unit <= QFDataStore::kRenderingUnits; ++unit)
        EXPECT_EQ(QFDataStore::defaultResourceName(unit), names.at(unit - 1)) << unit;
    EXPECT_TRUE(QFDataStore::defaultResourceName(0).isEmpty());
    EXPECT_TRUE(QFDataStore::defaultResourceName(12).isEmpty());

    EffectTables tables;
    QFDataStore &store = QFDataStore::dataStore();
    EXPECT_EQ(&store, &QFDataStore::dataStore());
    EXPECT_TRUE(store.dataValuesforRenderingUnit(11).toMap().contains(QStringLiteral("MinimumValue")));
    EXPECT_TRUE(store.dataValuesforRenderingUnit(1).toMap().contains(QStringLiteral("Version")));
    // The given name replaces the default Pitch.plist entirely, so unit 6 returns exactly what
    // unit 11 does.
    const QVariantMap pitchAsLimiter = store.dataValuesforRenderingUnit(6, QStringLiteral("Limiter.plist")).toMap();
    EXPECT_EQ(pitchAsLimiter, store.dataValuesforRenderingUnit(11).toMap());
    EXPECT_FALSE(pitchAsLimiter.contains(QStringLiteral("Smoothness")));
}

// A request reads its resource again: a table changed on disk is seen by the
// next request, and a missing or damaged one gives nothing, quietly.
TEST(QFDataStore, EveryRequestReadsItsResourceAgainAndAFaultyOneGivesNothing)
{
    EffectTables tables;
    QFDataStore &store = QFDataStore::dataStore();
    const QVariant before = store.dataValuesforRenderingUnit(11);
    tables.write(QStringLiteral("Limiter.plist"), { { QStringLiteral("MinimumValue"), QVariantMap { { QStringLiteral("1"), -3.0 } } } });
    EXPECT_NE(store.dataValuesforRenderingUnit(11), before);

    // Cut off inside a key tag, so parsing fails and the answer has to be an invalid QVariant.
    tables.writeBytes(QStringLiteral("Limiter.plist"), "<?xml version=\"1.0\"?><plist><dict><key>Min");
    EXPECT_FALSE(store.dataValuesforRenderingUnit(11).isValid());
    EXPECT_FALSE(store.dataValuesforRenderingUnit(4, QStringLiteral("NoSuchTable.plist")).isValid());
    // Unit 0 has no default name, so there is no table to read.
    EXPECT_FALSE(store.dataValuesforRenderingUnit(0).isValid());
}
