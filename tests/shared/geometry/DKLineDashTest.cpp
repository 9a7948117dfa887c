/*
 * Exercises a dash pattern value through its factory, setters, archive form, script text and
 * drawing, comparing against small patterns whose totals are easy to follow. Most tests build a
 * dash with dashOf or the default constructor, change it, and read it back through getters or
 * through the dash a BezierPath then holds. The registry test instead works on state shared by the
 * whole process, so it needs to run before anything else registers a dash there.
 */
#include "shared/geometry/DKLineDash.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::BezierPath;

// Takes at most eight values: above that the factory gives no dash, and its result is dereferenced
// here directly. An empty list is valid and gives a dash with count 0.
DKLineDash dashOf(std::initializer_list<qreal> values)
{
    return *DKLineDash::dashWithPattern(values.begin(), static_cast<int>(values.size()));
}

TEST(DKLineDash, DefaultDash)
{
    const DKLineDash dash = DKLineDash::defaultDash();
    EXPECT_EQ(dash.getDashPattern(), QList<qreal>({ 5, 5 }));
    EXPECT_EQ(dash.length(), 10);
    EXPECT_EQ(dash.phase(), 0);
    EXPECT_TRUE(dash.scalesToLineWidth());
}

TEST(DKLineDash, MoreThanEightValuesAreRefused)
{
    const qreal values[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    EXPECT_FALSE(DKLineDash::dashWithPattern(values, 9));
    // Only the count decides refusal: the same array is accepted once 8 is passed. A null pointer
    // is accepted with a count of 0.
    EXPECT_EQ(DKLineDash::dashWithPattern(values, 8)->count(), 8);
    EXPECT_EQ(DKLineDash::dashWithPattern(nullptr, 0)->count(), 0);
}

TEST(DKLineDash, SettersCutCountsAndPhases)
{
    DKLineDash dash;
    const qreal twelve[12] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    // Unlike the factory, the setter cuts the list to its first eight values. A negative count
    // acts as zero.
    dash.setDashPattern(twelve, 12);
    EXPECT_EQ(dash.getDashPattern(), QList<qreal>({ 1, 2, 3, 4, 5, 6, 7, 8 }));
    dash.setDashPattern(twelve, -1);
    EXPECT_EQ(dash.count(), 0);

    DKLineDash phased;
    phased.setPhase(-3);
    EXPECT_EQ(phased.phase(), 0);
    // The default 5, 5 has length 10, so 25 is clamped to 10. Wrapping round the pattern would
    // have given 5.
    phased.setPhase(25);
    EXPECT_EQ(phased.phase(), 10);
}

TEST(DKLineDash, NumericParametersSetOneValueAndTheCount)
{
    DKLineDash dash;
    // Index 2 lies just past the two default values, so the count grows to 3. The value passes
    // through single precision, hence 2.1f.
    dash.setValue(2.1, 2);
    EXPECT_EQ(dash.getDashPattern(), QList<qreal>({ 5, 5, qreal(2.1f) }));
    // Indexes outside 0 to 7 change neither values nor count.
    dash.setValue(7, 8);
    dash.setValue(7, -1);
    EXPECT_EQ(dash.count(), 3);
    // The count becomes index + 1 even when that shrinks the pattern, so setting index 0 drops the
    // other two values.
    dash.setValue(1, 0);
    EXPECT_EQ(dash.getDashPattern(), QList<qreal>({ 1 }));
}

TEST(DKLineDash, AppliesScaledValuesWithAnUnscaledPhase)
{
    DKLineDash dotted = dashOf({ 0.5, 1.5 });
    dotted.setPhase(1);
    BezierPath path;
    path.setLineWidth(4);
    // Width 4 turns 0.5, 1.5 into 2, 6, while the phase stays 1 and does not become 4.
    dotted.applyToPath(path);
    EXPECT_EQ(path.lineDash().pattern, QList<qreal>({ 2, 6 }));
    EXPECT_EQ(path.lineDash().phase, 1);

    dotted.setScalesToLineWidth(false);
    // An explicit phase replaces the dash's own phase of 1. With scaling off, the width of 4 has
    // no effect.
    dotted.applyToPath(path, 0.25);
    EXPECT_EQ(path.lineDash().pattern, QList<qreal>({ 0.5, 1.5 }));
    EXPECT_EQ(path.lineDash().phase, 0.25);

    // The path still carries the dash from the previous call, so an empty pattern must actively
    // clear it.
    dashOf({}).applyToPath(path);
    EXPECT_TRUE(path.lineDash().isSolid());
}

TEST(DKLineDash, StyleScript)
{
    EXPECT_EQ(DKLineDash().styleScript(), "(dash 5.0 5.0 )");
    EXPECT_EQ(dashOf({ 0.5, 1.5 }).styleScript(), "(dash 0.5 1.5 )");
    EXPECT_EQ(dashOf({}).styleScript(), "(dash )");
}

TEST(DKLineDash, SwatchShowsTheScaledDash)
{
    const QImage swatch = DKLineDash().standardDashSwatchImage();
    ASSERT_EQ(swatch.size(), QSize(80, 4));
    // Width 2 scales 5, 5 to 10 drawn, 10 skipped, across the middle rows.
    for (int row : { 1, 2 }) {
        EXPECT_EQ(swatch.pixelColor(5, row), QColor(Qt::black)) << row;
        EXPECT_EQ(swatch.pixelColor(15, row).alpha(), 0) << row;
        EXPECT_EQ(swatch.pixelColor(25, row), QColor(Qt::black)) << row;
    }
    EXPECT_EQ(swatch.pixelColor(5, 0).alpha(), 0);
    EXPECT_TRUE(DKLineDash().dashSwatchImageWithSize({ 0, 4 }, 2).isNull());
}

TEST(DKLineDash, RegistryStartsEmptyAndListsByName)
{
    EXPECT_TRUE(DKLineDash::registeredDashes().isEmpty());
    EXPECT_FALSE(DKLineDash::dashWithName("dotted"));
    DKLineDash::registerDash(dashOf({ 0.5, 1.5 }), "dotted");
    DKLineDash::registerDash(dashOf({ 1 }), "b");
    // Registering a name again replaces its dash, so the list holds two entries, with "b" first
    // although it was registered second.
    DKLineDash::registerDash(dashOf({ 9, 1 }), "dotted");
    EXPECT_EQ(*DKLineDash::dashWithName("dotted"), dashOf({ 9, 1 }));
    EXPECT_EQ(DKLineDash::registeredDashes(), QList<DKLineDash>({ dashOf({ 1 }), dashOf({ 9, 1 }) }));
}

TEST(DKLineDash, ArchiveReadsBackWithASinglePrecisionPhase)
{
    DKLineDash dash = dashOf({ 1.25, 2, 3 });
    dash.setPhase(0.1);
    dash.setScalesToLineWidth(false);
    const DKLineDash back = DKLineDash::initWithCoder(dash.encodeWithCoder());
    EXPECT_EQ(back.getDashPattern(), dash.getDashPattern());
    EXPECT_FALSE(back.scalesToLineWidth());
    EXPECT_EQ(back.phase(), qreal(0.1f));
}

TEST(DKLineDash, ArchivedPhasesReadBackTheSame)
{
    // One value of 0.7, whose nearest single-precision value lies below it.
    const QVariantList pattern { 0.7 };
    // The cut phase is stored as 0.7f and must not exceed the length, so the table relies on this
    // rounding going down.
    ASSERT_LT(qreal(0.7f), 0.7);
    const struct
    {
        const char *what;
        double phase;
        qreal expected;
    } cases[] = {
        { "cut to the length", 50.0, qreal(0.7f) },
        { "infinite", std::numeric_limits<double>::infinity(), qreal(0.7f) },
        { "NaN", std::numeric_limits<double>::quiet_NaN(), 0.0 },
        { "within the length", 0.25, 0.25 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DKLineDash dash = DKLineDash::initWithCoder({ { "count", 1 }, { "pattern", pattern }, { "phase", c.phase } });
        EXPECT_EQ(dash.phase(), c.expected);
        EXPECT_LE(dash.phase(), dash.length());
        // Clamping and rounding settle on the first read; another round trip changes nothing.
        EXPECT_EQ(DKLineDash::initWithCoder(dash.encodeWithCoder()), dash);
    }
    DKLineDash dash;
    dash.setPhase(3);
    // The setter ignores NaN and keeps 3, whereas a NaN phase in an archive reads as 0.
    dash.setPhase(std::numeric_limits<qreal>::quiet_NaN());
    EXPECT_EQ(dash.phase(), 3);
}

TEST(DKLineDash, DamagedArchivesReadOnlyWhatTheyHold)
{
    const QVariantList three { 1.0, 2.0, 3.0 };
    const QVariantList ten { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 };
    EXPECT_EQ(DKLineDash::initWithCoder({ { "count", 100 }, { "pattern", three } }).count(), 3);
    EXPECT_EQ(DKLineDash::initWithCoder({ { "count", -1 }, { "pattern", ten } }).count(), 8);
    EXPECT_EQ(
        DKLineDash::initWithCoder({ { "count", 2 }, { "pattern", three } }).getDashPattern(), QList<qreal>({ 1, 2 }));
    // The phase is kept within the pattern read.
    EXPECT_EQ(DKLineDash::initWithCoder({ { "count", 2 }, { "pattern", three }, { "phase", 50.0 } }).phase(), 3);
    // The sum −4 + 1 is a negative length, which leaves 0 as the only phase.
    const QVariantList negative { -4.0, 1.0 };
    EXPECT_EQ(DKLineDash::initWithCoder({ { "count", 2 }, { "pattern", negative }, { "phase", 2.0 } }).phase(), 0);
    // An empty archive gives an empty pattern, not the default 5, 5.
    const DKLineDash empty = DKLineDash::initWithCoder({});
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.phase(), 0);
}

} // namespace
