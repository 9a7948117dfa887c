/*
 * Checks how a list of displays becomes counts, ids, bounds and a union rectangle, once from two
 * fixed displays and once from a source that cannot list them.
 */
#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/capture/NullDisplayInfo.h"

#include <gtest/gtest.h>

using platform::Display;

namespace {

// The main display, and a second one of the same height to its left.
const QList<Display> kSideBySide {
    { 11, QStringLiteral("main"), { 0, 0, 1920, 1080 }, 1.0, true, false, 0 },
    { 12, QStringLiteral("left"), { -1920, 0, 1920, 1080 }, 1.0, false, false, 0 },
};

} // namespace

TEST(KLMultipleScreenCaptureUtility, ListsTheDisplaysByPlaceAndId)
{
    const KLMultipleScreenCaptureUtility screens(kSideBySide);
    EXPECT_EQ(screens.onlineDisplayCount(), 2);
    struct Case
    {
        int index;
        quint32 id;
    };
    // The valid indexes are 0 and 1; -1 and 2 probe just past both ends and expect id 0, the
    // answer for no display.
    for (const Case &c : QList<Case> { { -1, 0 }, { 0, 11 }, { 1, 12 }, { 2, 0 } })
        EXPECT_EQ(screens.displayIdForDisplayAtIndex(c.index), c.id) << c.index;
    EXPECT_EQ(screens.displayBounds(12), QRectF(-1920, 0, 1920, 1080));
    EXPECT_TRUE(screens.displayBounds(99).isEmpty());
}

TEST(KLMultipleScreenCaptureUtility, DisplaysThatCannotBeListedCountAsNone)
{
    platform::NullDisplayInfo noDisplays(QStringLiteral("no displays here"));
    const KLMultipleScreenCaptureUtility screens(noDisplays);
    EXPECT_EQ(screens.onlineDisplayCount(), 0);
    EXPECT_EQ(screens.displayIdForDisplayAtIndex(0), 0u);
    EXPECT_FALSE(screens.geometry().checkForMultipleDisplays());
    // With nothing to unite, the union is a null rectangle, and the single-argument constructor
    // still yields a usable object.
    EXPECT_EQ(screens.geometry().unionRectInGlobalCoordinates(), QRectF());
}
