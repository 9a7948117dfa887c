#include "app/videoeditor/KLVideoAnnotationPlacement.h"

#include <gtest/gtest.h>

TEST(VideoAnnotationPlacement, ANewAnnotationGoesRightAboveTheAnnotationsOfItsClip)
{
    const struct
    {
        qint64 target;
        QList<qint64> clips;
        QList<qint64> annotations;
        qint64 track;
    } cases[] = {
        { 0, { 0, 4 }, { 1, 2 }, 3 },    // between the target clip and the next clip above
        { 0, { 0 }, {}, 1 },             // no annotations yet
        { 0, { 0, 4 }, { 1, 2, 5 }, 3 }, // one above the next clip does not count
        { 4, { 0, 4 }, { 1, 2, 5 }, 6 }, // the upper clip's own
        { 2, { 0, 2, 3 }, {}, 3 },       // the next clip right above: the track it is on
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLVideoAnnotationPlacement::trackAbove(c.target, c.clips, c.annotations), c.track) << c.target;
}

TEST(VideoAnnotationPlacement, ItLastsTheDefaultOrToTheEndAndACopyrightTheRest)
{
    const struct
    {
        double now;
        bool copyright;
        double start;
        double end;
    } cases[] = {
        { 20, false, 20, 30 },             // the default length
        { 57, false, 57, 60 },             // what is left of the movie
        { 60, false, 60, 70 },             // at the end: the whole duration, then the default
        { 5, true, 5, 60 },                // a copyright text keeps the rest
        { 60, true, 60, 120 },             // at the end: the whole duration
        { 59.996, false, 59.996, 69.996 }, // the end to 1/100 s
    };
    for (const auto &c : cases) {
        const KLVideoAnnotationPlacement::Span span = KLVideoAnnotationPlacement::span(c.now, 60, 10, c.copyright);
        EXPECT_DOUBLE_EQ(span.start, c.start) << c.now;
        EXPECT_DOUBLE_EQ(span.end, c.end) << c.now << (c.copyright ? " copyright" : "");
    }
}
