/*
 * Drives a crop object through moves, resizes and direct setting, and watches its rectangle and
 * the notifications it sends. Moves and knob resizes are held to the canvas, while setSize and
 * moveToLocation are not. A refused or empty change sends nothing, so the running count tells real
 * changes from ignored ones. The second test covers which knobs are offered and how the lock and
 * Shift share the control of proportions.
 */
#include "app/videoeditor/KLVideoCropObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

// A 400 × 300 rectangle centred on a 1920 × 1080 canvas.
std::shared_ptr<KLVideoCropObject> cropOnCanvas()
{
    // withRect hands back a pointer to a base type, so the crop's own methods need the cast.
    const auto crop = std::dynamic_pointer_cast<KLVideoCropObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLVideoCropObject>()));
    crop->setCropCanvas(QRectF(0, 0, 1920, 1080));
    crop->setSize(QSizeF(400, 300));
    // The point is the new centre, which puts the top left corner at (760, 390).
    crop->moveToLocation(QPointF(960, 540));
    return crop;
}

TEST(VideoCropObject, StaysInsideItsCanvasAndAnnouncesEveryChange)
{
    // Counting starts after the set-up, so the changes made in cropOnCanvas are not included.
    const std::shared_ptr<KLVideoCropObject> crop = cropOnCanvas();
    int announced = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kKLVideoCropRectDidUpdateNotification, static_cast<const KLDrawableObject *>(crop.get()),
        [&](const platform::Notification &) { ++announced; });

    struct Move
    {
        QPointF by;
        QRectF after;
    };
    // The moves add up, each starting where the last one left the rectangle. The first goes from
    // (760, 390) to (860, 350); the last ends at 1520 + 400 = 1920 and 780 + 300 = 1080, and
    // touching the edge still counts as inside.
    const Move moves[] = {
        { { 100, -40 }, { 860, 350, 400, 300 } },
        { { 1000, 0 }, { 860, 350, 400, 300 } },   // past the right edge: ignored
        { { 0, -400 }, { 860, 350, 400, 300 } },   // past the top: ignored
        { { 660, 430 }, { 1520, 780, 400, 300 } }, // onto the far corner exactly
    };
    for (const Move &move : moves) {
        crop->moveBy(move.by);
        EXPECT_EQ(crop->cropRect(), move.after) << move.by.x() << ", " << move.by.y();
    }
    EXPECT_EQ(announced, 2) << "only the moves that happened";

    // 1500 + 500 = 2000 lies past the right edge at 1920, so the present rectangle comes back
    // whole, not a trimmed one. The next call ends at 1900 and passes unchanged.
    EXPECT_EQ(crop->fitBounds(QRectF(1500, 700, 500, 300)), crop->cropRect()) << "a knob resize out of the canvas keeps the bounds";
    EXPECT_EQ(crop->fitBounds(QRectF(1400, 700, 500, 300)), QRectF(1400, 700, 500, 300));

    crop->setSize(QSizeF(400, 300));
    EXPECT_EQ(announced, 2) << "the same size again is no change";
    // Two calls, two notifications, which takes the count from 2 to 4.
    crop->setSize(QSizeF(10, 10));
    crop->moveToLocation(QPointF(-500, -500));
    EXPECT_EQ(announced, 4) << "setting size and centre is not limited, and announced";
}

TEST(VideoCropObject, OffersItsCornersAndTheLockDecidesTheProportions)
{
    const std::shared_ptr<KLVideoCropObject> crop = cropOnCanvas();
    for (const qint64 code : { 1, 4, 16, 64 })
        EXPECT_TRUE(crop->supportsKnob(code)) << code;
    for (const qint64 code : { 2, 8, 32, 128, 512 })
        EXPECT_FALSE(crop->supportsKnob(code)) << code;
    EXPECT_FALSE(crop->isRotatable());
    EXPECT_FALSE(crop->supportsDelete());

    crop->setMaintainAspectRatio(true);
    EXPECT_TRUE(crop->isAspectRatioResize());
    EXPECT_FALSE(crop->isAspectRatioResizeOnShiftKey());
    crop->setMaintainAspectRatio(false);
    EXPECT_FALSE(crop->isAspectRatioResize());
    EXPECT_TRUE(crop->isAspectRatioResizeOnShiftKey()) << "Shift keeps the proportions only while the lock is off";
}

} // namespace
