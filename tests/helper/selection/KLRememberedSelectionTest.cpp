/*
 * Checks how chosen areas are stored in the user defaults and read back. Shapes built by area() go
 * through remember(), which files them in one dictionary under their shape type as text; recall()
 * turns such an entry back into shape info, and shapeInfoFromEntry() decides which entries are
 * readable. The first two tests work on the same defaults key, the last on entries alone.
 */
#include "helper/selection/KLRememberedSelection.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/geometry/BezierPathConvertor.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<KLShapeObject> area(qint64 shapeType, const QRectF &rect)
{
    const QRectF unit = KLDrawableObject::unitRectAtOrigin();
    auto blank = std::make_shared<KLCaptureShapeObject>();
    auto shape = shapeType == 2 ? KLShapeObject::withOvalInRect(unit, blank) : KLShapeObject::withRect(unit, blank);
    shape->setShapeType(shapeType);
    // The location is the centre: the rectangle at 10, 20 of size 300 × 200 goes to 160, 120, the
    // text expected for its location further down.
    shape->moveToLocation(rect.center());
    shape->setSize(rect.size());
    shape->setToolId(QStringLiteral("1003"));
    return shape;
}

QVariantMap storedAreas()
{
    return KLUserDefaults::objectForKey(KLRememberedSelection::kPreviousSelectedAreaInfoKey).toMap();
}

} // namespace

TEST(KLRememberedSelection, EachShapeTypeKeepsItsOwnAreaAsPlainValues)
{
    KLRememberedSelection::remember(area(0, { 10, 20, 300, 200 }));
    KLRememberedSelection::remember(area(2, { 50, 60, 80, 80 }));
    const QVariantMap stored = storedAreas();
    ASSERT_EQ(stored.keys(), QStringList({ "0", "2" }));
    // Nothing but texts, numbers and dictionaries of them.
    const QVariantMap rectangle = stored.value("0").toMap();
    // The store holds the outline as a dictionary, while recall() hands it back as a BezierPath.
    EXPECT_EQ(rectangle.value(kShapeSizeKey).typeId(), QMetaType::QString);
    EXPECT_EQ(rectangle.value(kBezierPathKey).typeId(), QMetaType::QVariantMap);

    const std::optional<QVariantMap> recalled = KLRememberedSelection::recall(0);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->value(kShapeTypeKey).toLongLong(), 0);
    EXPECT_EQ(recalled->value(kShapeLocationKey).toString(), QStringLiteral("{160, 120}"));
    EXPECT_FALSE(recalled->value(kBezierPathKey).value<platform::BezierPath>().isEmpty());
    EXPECT_FALSE(KLRememberedSelection::recall(5));

    KLRememberedSelection::forgetShapeType(0);
    EXPECT_FALSE(KLRememberedSelection::recall(0));
    EXPECT_TRUE(KLRememberedSelection::recall(2));
    KLRememberedSelection::forget();
    // The key itself is gone, not just emptied: an empty dictionary would still be a valid
    // QVariant.
    EXPECT_FALSE(KLUserDefaults::objectForKey(KLRememberedSelection::kPreviousSelectedAreaInfoKey).isValid());
}

TEST(KLRememberedSelection, AnEarlierRoundedRectangleAreaServesTheRectangle)
{
    QVariantMap earlier = KLRememberedSelection::entryForShape(area(1, { 0, 0, 40, 30 }));
    // Replaces the whole dictionary, so an entry under 0 afterwards can only come from recall(0),
    // which takes over the area of type 1, relabels it as 0 and keeps the old entry.
    KLUserDefaults::setObject(QVariantMap { { "1", earlier } }, KLRememberedSelection::kPreviousSelectedAreaInfoKey);
    const std::optional<QVariantMap> recalled = KLRememberedSelection::recall(0);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->value(kShapeTypeKey).toLongLong(), 0);
    EXPECT_TRUE(storedAreas().contains("0"));
    EXPECT_TRUE(storedAreas().contains("1"));
}

TEST(KLRememberedSelection, OnlyThePlainFormIsReadBack)
{
    const QVariantMap good = KLRememberedSelection::entryForShape(area(0, { 0, 0, 40, 30 }));
    // Each broken entry is a copy of the good one with one change, so a refusal is due to that
    // change.
    QVariantMap numberForText = good;
    numberForText.insert(kShapeSizeKey, 40);
    QVariantMap noOutline = good;
    noOutline.remove(kBezierPathKey);
    QVariantMap emptyOutline = good;
    emptyOutline.insert(kBezierPathKey, QVariantMap());
    const struct
    {
        const char *name;
        QVariant entry;
        bool read;
    } cases[] = {
        { "the plain form", good, true },
        { "an archive of an earlier version", QByteArray("bplist00\xd4\x01\x02"), false },
        { "a size that is no text", numberForText, false },
        { "no outline", noOutline, false },
        { "an empty outline", emptyOutline, false },
        { "a text", QStringLiteral("{0, 0}"), false },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(KLRememberedSelection::shapeInfoFromEntry(test.entry).has_value(), test.read);
    }
}
