/*
 * Checks two sets of static functions against tables of worked values. The first table asks
 * KLPreviewTransition::at for one side of a transition at a progress from 0 to 1 and compares the
 * opacity, the bounds origin and the visible strip it returns. The second gives KLPlaybackRate the
 * current rate and whether it plays, and reads the next rate in either direction; a third compares
 * the speed labels. No state passes from one row to the next, so rows can be added in any order.
 */
#include "app/videoeditor/KLPreviewTransition.h"
#include "app/videoeditor/KLPlaybackRate.h"

#include <gtest/gtest.h>

namespace {

using Side = KLPreviewTransition::Side;

} // namespace

// The progress t shows on each side of a transition; a 400 × 200 canvas in a
// view of the same size, y up.
TEST(KLPreviewTransition, EachKindShowsItsProgressOnBothSides)
{
    const QSizeF size(400, 200);
    const struct
    {
        const char *what;
        unsigned type;
        double t;
        Side side;
        qreal alpha;
        // The origin moves against the picture, as the bounds scroll beneath it. Sliding up by a
        // quarter of 200 gives y = -50 for the outgoing side, and the incoming side lies one full
        // height further, at -50 + 200 = 150.
        QPointF origin;
        // Left unset where the kind does not clip; the comparison then demands that the state has
        // no rectangle at all, not an empty one.
        std::optional<QRectF> visible;
    } cases[] = {
        { "dissolve, outgoing at its start", 0, 0.0, KLPreviewTransition::kOutgoing, 1.0, {}, {} },
        { "dissolve, outgoing at its end", 0, 1.0, KLPreviewTransition::kOutgoing, 0.0, {}, {} },
        { "dissolve, incoming halfway", 0, 0.5, KLPreviewTransition::kIncoming, 0.5, {}, {} },
        { "slide up, the outgoing picture moves up", 1, 0.25, KLPreviewTransition::kOutgoing, 1.0, QPointF(0, -50), {} },
        { "slide up, the incoming comes from below", 1, 0.25, KLPreviewTransition::kIncoming, 1.0, QPointF(0, 150), {} },
        { "slide left, outgoing", 3, 0.5, KLPreviewTransition::kOutgoing, 1.0, QPointF(200, 0), {} },
        { "slide right, incoming", 4, 0.5, KLPreviewTransition::kIncoming, 1.0, QPointF(200, 0), {} },
        { "push down looks like slide down", 6, 0.25, KLPreviewTransition::kIncoming, 1.0, QPointF(0, -150), {} },
        { "wipe up clears the outgoing bottom strip", 9, 0.25, KLPreviewTransition::kOutgoing, 1.0, {}, QRectF(0, 50, 400, 150) },
        { "wipe up shows the incoming bottom strip", 9, 0.25, KLPreviewTransition::kIncoming, 1.0, {}, QRectF(0, 0, 400, 50) },
        { "wipe down clears the outgoing top strip", 10, 0.25, KLPreviewTransition::kOutgoing, 1.0, {}, QRectF(0, 0, 400, 150) },
        { "wipe left shows the incoming right strip", 11, 0.75, KLPreviewTransition::kIncoming, 1.0, {}, QRectF(100, 0, 300, 200) },
        { "wipe right clears the outgoing left strip", 12, 0.5, KLPreviewTransition::kOutgoing, 1.0, {}, QRectF(200, 0, 200, 200) },
        { "an unknown kind changes nothing", 13, 0.5, KLPreviewTransition::kOutgoing, 1.0, {}, {} },
    };
    for (const auto &c : cases) {
        const KLPreviewTransition state = KLPreviewTransition::at(c.type, c.t, c.side, size, size);
        EXPECT_DOUBLE_EQ(state.alpha, c.alpha) << c.what;
        EXPECT_EQ(state.boundsOrigin, c.origin) << c.what;
        EXPECT_EQ(state.visibleRect, c.visible) << c.what;
    }
    EXPECT_TRUE(KLPreviewTransition::at(1, 0.5, KLPreviewTransition::kOutgoing, size, size).resetsFrame);
    EXPECT_FALSE(KLPreviewTransition::at(2, 0.5, KLPreviewTransition::kOutgoing, size, size).resetsFrame);
    EXPECT_TRUE(KLPreviewTransition::at(13, 0.5, KLPreviewTransition::kIncoming, size, size).isNone());
}

TEST(KLPlaybackRate, ForwardAndRewindCycleAndTheLabelsFollowTheRoundedRate)
{
    // The two directions are not mirror images. Rewinding from forward play keeps the speed and
    // turns the sign, 2 to -2 and 4 to -4, while going forward from any rewind rate listed starts
    // again at 1.
    const struct
    {
        const char *what;
        double rate;
        bool playing;
        double forward;
        double rewind;
    } steps[] = {
        { "stopped", 0, false, 1, -1 },
        { "at 1", 1, true, 2, -1 },
        { "at 2", 2, true, 4, -2 },
        { "at 4 forward goes back to 1", 4, true, 1, -4 },
        { "rewinding at -1", -1, true, 1, -2 },
        { "rewinding at -4 goes back to -1", -4, true, 1, -1 },
    };
    for (const auto &s : steps) {
        EXPECT_EQ(KLPlaybackRate::forward(s.rate, s.playing), s.forward) << s.what;
        EXPECT_EQ(KLPlaybackRate::rewind(s.rate, s.playing), s.rewind) << s.what;
    }
    // The label takes the rounded rate and stays empty at a speed of 1: 1.5 rounds to 2 and shows
    // 2x, while -1.4 rounds to -1 and shows nothing.
    const struct
    {
        double rate;
        QString forward;
        QString backward;
    } labels[] = {
        { 1.0, {}, {} },
        { 1.5, QStringLiteral("2x"), {} },
        { 4.0, QStringLiteral("4x"), {} },
        { -1.4, {}, {} },
        { -2.0, {}, QStringLiteral("2x") },
        { -4.0, {}, QStringLiteral("4x") },
    };
    for (const auto &l : labels) {
        const KLPlaybackRate::Labels shown = KLPlaybackRate::labels(l.rate);
        EXPECT_EQ(shown.forward, l.forward) << l.rate;
        EXPECT_EQ(shown.backward, l.backward) << l.rate;
    }
}
