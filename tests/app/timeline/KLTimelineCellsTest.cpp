/*
 * Checks which colours and icon an annotation cell gets for a tool, from what width its label and
 * icon are shown, and which points make up the audio waveform. The functions are static and take
 * plain values, so no movie, timeline or widget is built. The first two tests and the width check
 * run through tables or lists and stream the input of the row, so a failure names the case that
 * broke.
 */
#include "app/timeline/KLAnnotationCellAppearance.h"
#include "app/timeline/KLAudioWaveform.h"

#include <gtest/gtest.h>

TEST(TimelineAnnotationCell, ColoursAndIconsFollowTheTool)
{
    const struct
    {
        const char *tool;
        QColor first;
        QColor second;
        const char *icon;
    } cases[] = {
        { "820", QColor::fromRgbF(0.4375F, 0.7890625F, 0.33984375F), QColor::fromRgbF(0.23828125F, 0.7890625F, 0.08203125F),
          "Annotations_Timeline_Marker02" },
        { "822", QColor::fromRgbF(0.4375F, 0.7890625F, 0.33984375F), QColor::fromRgbF(0.23828125F, 0.7890625F, 0.08203125F),
          "Annotations_Timeline_NewArrow" },
        { "824", QColor::fromRgbF(0.4375F, 0.7890625F, 0.33984375F), QColor::fromRgbF(0.23828125F, 0.7890625F, 0.08203125F),
          "Annotations_Timeline_Callout03" },
        { "825", QColor::fromRgbF(0.94921875F, 0.66796875F, 0.3359375F), QColor::fromRgbF(0.94921875F, 0.55078125F, 0.0859375F),
          "Annotations_Timeline_Text" },
        { "827", QColor::fromRgbF(0.2265625F, 0.73046875F, 0.75390625F), QColor::fromRgbF(0.2265625F, 0.73046875F, 0.75390625F),
          "Annotations_Timeline_Images" },
        { "1234", QColor::fromRgbF(0.80859375F, 0.54296875F, 0.87109375F), QColor::fromRgbF(0.80859375F, 0.2578125F, 0.87109375F),
          "Annotations_Timeline_Images" },
        { "826", Qt::white, Qt::white, "" },
    };
    for (const auto &c : cases) {
        const KLAnnotationCellAppearance appearance = KLAnnotationCellAppearance::forTool(QString::fromLatin1(c.tool));
        EXPECT_EQ(appearance.firstColor, c.first) << c.tool;
        EXPECT_EQ(appearance.secondColor, c.second) << c.tool;
        EXPECT_EQ(appearance.iconName, QString::fromLatin1(c.icon)) << c.tool;
    }
}

// A label 30 points wide and an icon of 14 points.
TEST(TimelineAnnotationCell, AShortBarHidesItsLabelAndThenItsIcon)
{
    const struct
    {
        double width;
        bool label;
        bool icon;
    } cases[] = { { 200, true, true }, { 64, true, true }, { 63, true, false }, { 40, true, false }, { 39, false, false }, { 4, false, false } };
    // With these arguments the label is shown from 40 points and the icon from 64, both limits
    // included. The rows 39 and 63 miss them by one point, and from 40 to 63 the label stands
    // without its icon.
    for (const auto &c : cases) {
        EXPECT_EQ(KLAnnotationCellAppearance::showsDuration(c.width, 30, 1), c.label) << c.width;
        EXPECT_EQ(KLAnnotationCellAppearance::showsIcon(c.width, 14, 30), c.icon) << c.width;
    }
    // At scale 1 a width of 60 would show the label, since 40 is enough, so the scale alone turns
    // the answer here.
    EXPECT_FALSE(KLAnnotationCellAppearance::showsDuration(60, 30, 2)) << "measured at the contents scale";
}

TEST(TimelineWaveform, LevelsAreScaledByTheVolumeAndKeepTheirFractions)
{
    // 80 levels over 80 points: one point for every 8 levels.
    const QList<double> levels(80, 20);
    const auto full = [](double) { return 1.0; };
    // Ten buckets and a closing point on the baseline at either end make 12. The first bucket
    // holds places 0 to 7, whose mean is 3.5; a level of 20 at volume 1 gives 0.85 * 40 = 34.
    const QList<QPointF> points = KLAudioWaveform::points(levels, 80, 40, full);
    ASSERT_EQ(points.size(), 12);
    EXPECT_EQ(points.first(), QPointF(0, 0));
    EXPECT_EQ(points.last(), QPointF(80, 0));
    EXPECT_DOUBLE_EQ(points[1].x(), 3.5) << "the mean of the bucket's places";
    EXPECT_DOUBLE_EQ(points[1].y(), 34) << "full scale at 85 % of the height";

    // Silent from 40 points on; a quiet level (0.4 of 20) stays above the baseline.
    const QList<QPointF> muted = KLAudioWaveform::points(levels, 80, 40, [](double x) { return x < 40 ? 1.0 : 0.0; });
    // Point 2 stands for places 8 to 15, before the volume drops at 40, and point 8 for places 56
    // to 63, after it.
    EXPECT_DOUBLE_EQ(muted[2].y(), 34);
    EXPECT_DOUBLE_EQ(muted[8].y(), 0);
    const QList<QPointF> quiet = KLAudioWaveform::points(QList<double>(80, 0.4), 80, 40, full);
    // 0.4 / 20 * 34 = 0.68. Cutting the level to a whole number first would give 0 and lose the
    // quiet sound.
    EXPECT_NEAR(quiet[1].y(), 0.68, 1e-9);
}

TEST(TimelineWaveform, NoWaveformWithoutWidthOrLevels)
{
    for (double width : { 0.0, -5.0 })
        EXPECT_TRUE(KLAudioWaveform::points(QList<double>(10, 20), width, 32, [](double) { return 1.0; }).isEmpty()) << width;
    EXPECT_TRUE(KLAudioWaveform::points({}, 100, 32, [](double) { return 1.0; }).isEmpty());
    // No points give an empty path, so the result of points() can be passed on without a check for
    // emptiness.
    EXPECT_TRUE(KLAudioWaveform::path({}).isEmpty());
}
