/*
 * Checks how properties shared by several selected annotations are read, changed and shown. A
 * table of cases hands lists of objects to the verifier, which answers with a value for a property
 * or with none. The dispatcher tests go the other way: they fill an in-memory selection, send a
 * change through the dispatcher and look at the objects afterwards. The panel tests join the two,
 * showing mixed values in the controls and writing one back with a click, and check that the
 * panel's views end with it. Small factory functions make the objects, so that a case spells out
 * just the values it depends on.
 */
#include "app/inspectors/KLCommonPropertiesDispatcher.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLCommonPropertiesVerifier.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLPanelControls.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLMarkerObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStraightLine.h"
#include "shared/annotations/KLStyledArrow.h"
#include "shared/annotations/KLStyledImageObject.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

using platform::Color;

// A selection that is a bare list, which the tests fill directly. Adding does not look for
// duplicates, and removing takes out every entry that points to the given object.
class Selection : public KLAnnotationSelectionContainerInterface
{
public:
    KLAnnotationObjects objects;
    KLAnnotationObjects selectedAnnotations() const override { return objects; }
    void addToSelection(const KLAnnotationObject &annotation) override { objects.append(annotation); }
    void setSelectedAnnotation(const KLAnnotationObject &annotation) override { objects = { annotation }; }
    void removeSelection(const KLAnnotationObject &annotation) override { objects.removeAll(annotation); }
    void removeAllSelections() override { objects.clear(); }
};

// The defaults agree with each other, so two plain rectangles have their width, stroke style and
// fill style in common, and a case varies just what it is about.
std::shared_ptr<KLShapeObject> rectangle(qreal width = 2, qint64 strokeStyle = 0, qint64 fillStyle = 2)
{
    auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setStrokeWidth(width);
    shape->setStrokeStyle(strokeStyle);
    shape->setFillStyle(fillStyle);
    return shape;
}

std::shared_ptr<KLStraightArrow> arrow(bool doubleEnded)
{
    auto made = std::make_shared<KLStraightArrow>();
    made->setDoubleEndArrowCheck(doubleEnded);
    return made;
}

// Sets nothing but the width; the rest stays as the constructor leaves it.
std::shared_ptr<KLStraightLine> line(qreal width)
{
    auto made = std::make_shared<KLStraightLine>();
    made->setStrokeWidth(width);
    return made;
}

std::shared_ptr<KLBlur> blur(qint32 type)
{
    auto made = KLBlur::withRect({ 0, 0, 10, 10 });
    made->setBlurType(type);
    return made;
}

struct VerifierCase
{
    // Becomes the end of the test's name, so it must be unique in the table and made of characters
    // GoogleTest accepts there, without spaces or dashes.
    const char *name;
    // A function rather than a list: the annotations are made when the test runs, not when the
    // table is built and registered.
    std::function<KLAnnotationObjects()> objects;
    std::function<void(const KLCommonPropertyValues &)> expect;
};

class CommonVerifier : public testing::TestWithParam<VerifierCase>
{
};

// Each property is compared among the objects that carry it, by whole parts.
TEST_P(CommonVerifier, ShowsTheSharedValueOrTheMixedState)
{
    // The case brings its own expectations, as what matters differs from one property to the next.
    GetParam().expect(KLCommonPropertiesVerifier::commonValues(GetParam().objects()));
}

INSTANTIATE_TEST_SUITE_P(
    Properties, CommonVerifier,
    testing::Values(
        VerifierCase { "WidthsByWholeParts", [] { return KLAnnotationObjects { rectangle(2.3), rectangle(2.8) }; },
                       [](const KLCommonPropertyValues &common) {
                           // 2.3 and 2.8 share the whole part 2. Rounding would give 2 and 3 and
                           // report a mixed width.
                           EXPECT_EQ(common.strokeWidth, 2);
                           // Rectangles can do without a stroke, so 0 may be offered as a width.
                           EXPECT_EQ(common.minimumStrokeWidth, 0);
                       } },
        VerifierCase { "DifferentWidths", [] { return KLAnnotationObjects { rectangle(1), rectangle(3) }; },
                       [](const KLCommonPropertyValues &common) { EXPECT_FALSE(common.strokeWidth); } },
        VerifierCase { "StrokeStyles", [] { return KLAnnotationObjects { rectangle(2, 1), rectangle(2, 2) }; },
                       [](const KLCommonPropertyValues &common) {
                           // Styles 1 and 2 disagree, so there is no common value, while both
                           // rectangles keep the default fill style 2. One mixed property must not
                           // blank the others.
                           EXPECT_FALSE(common.strokeStyle);
                           EXPECT_EQ(common.fillStyle, 2);
                       } },
        VerifierCase { "LineAmongShapes", [] { return KLAnnotationObjects { rectangle(4), line(4) }; },
                       [](const KLCommonPropertyValues &common) {
                           EXPECT_EQ(common.strokeWidth, 4);
                           // The strictest object sets the limit: rectangles by themselves allow
                           // 0, but the line among them raises it to 1.
                           EXPECT_EQ(common.minimumStrokeWidth, 1);
                           EXPECT_EQ(common.fillStyle, 2) << "the line carries no fill style";
                       } },
        VerifierCase { "ArrowEnds", [] { return KLAnnotationObjects { arrow(true), arrow(false) }; },
                       [](const KLCommonPropertyValues &common) { EXPECT_FALSE(common.doubleEnded); } },
        VerifierCase { "SameArrowEnds", [] { return KLAnnotationObjects { arrow(true), arrow(true), rectangle() }; },
                       [](const KLCommonPropertyValues &common) { EXPECT_EQ(common.doubleEnded, true); } },
        VerifierCase { "OnlyTheBlurHasABlurType", [] { return KLAnnotationObjects { rectangle(), rectangle(), blur(3) }; },
                       [](const KLCommonPropertyValues &common) { EXPECT_EQ(common.blurType, 3); } },
        VerifierCase { "NothingCarriesIt", [] { return KLAnnotationObjects { line(2), line(2) }; },
                       [](const KLCommonPropertyValues &common) {
                           // Empty also stands for a property that none of the objects carries,
                           // the same answer as for values that disagree.
                           EXPECT_FALSE(common.fillStyle);
                           EXPECT_FALSE(common.blurType);
                           EXPECT_FALSE(common.doubleEnded);
                       } },
        VerifierCase { "NoObjects", [] { return KLAnnotationObjects {}; },
                       [](const KLCommonPropertyValues &common) {
                           EXPECT_FALSE(common.strokeWidth);
                           // Without objects there is no limit either: the minimum is empty and
                           // not 0, which is what rectangles give.
                           EXPECT_FALSE(common.minimumStrokeWidth);
                       } }),
    [](const testing::TestParamInfo<VerifierCase> &param) { return std::string(param.param.name); });

class CommonDispatcher : public testing::Test
{
protected:
    // Must stay declared before the dispatcher, which is initialised from it. Both share the one
    // object, so a test can change the list at any time before a call.
    std::shared_ptr<Selection> selection = std::make_shared<Selection>();
    KLCommonPropertiesDispatcher dispatcher { selection };
};

// Every change reaches the unlocked objects that have the property, and no
// other object.
TEST_F(CommonDispatcher, ChangesEveryUnlockedObjectThatTakesTheProperty)
{
    // Pairs a change made through the dispatcher with a check made on the object itself.
    struct Case
    {
        const char *name;
        std::function<void(const KLCommonPropertiesDispatcher &)> change;
        std::function<bool(const KLDrawableObject &)> changed;
    };
    // The cast to a reference throws for an object without the common styles, so a wrong object
    // fails the test instead of passing unnoticed.
    const auto styles = [](const KLDrawableObject &object) -> const KLCommonStyles & {
        return dynamic_cast<const KLCommonStyles &>(object);
    };
    // The values must differ from those of a fresh rectangle, or the locked one would seem
    // changed: the width goes to 9, for example, where the factory sets 2.
    const Case cases[] = {
        { "strokeWidth", [](const auto &d) { d.changeStrokeWidth(9); },
          [&](const KLDrawableObject &o) { return styles(o).strokeWidth() == 9; } },
        { "strokeStyle", [](const auto &d) { d.changeStrokeStyle(2); },
          [&](const KLDrawableObject &o) { return styles(o).strokeStyle() == 2; } },
        { "strokeColor", [](const auto &d) { d.changeStrokeColor({ 0, 0, 1, 1 }); },
          [&](const KLDrawableObject &o) { return styles(o).strokeColor() == Color { 0, 0, 1, 1 }; } },
        { "solidFill", [](const auto &d) { d.changeSolidFillColor({ 0, 1, 0, 1 }, 2); },
          [&](const KLDrawableObject &o) { return styles(o).fillColor() == Color { 0, 1, 0, 1 }; } },
        { "shadowOpacity", [](const auto &d) { QVariantMap s; d.setShadowOpacity(0.25, s); },
          [&](const KLDrawableObject &o) { return styles(o).shadowOpacity() == 0.25; } },
        { "shadowBlur", [](const auto &d) { QVariantMap s; d.setShadowBlur(7, s); },
          [&](const KLDrawableObject &o) { return styles(o).shadowBlurRadius() == 7; } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each case, so that no earlier change can satisfy a later check.
        const auto open = rectangle();
        const auto locked = rectangle();
        locked->setLockState(true);
        const auto openLine = line(1);
        selection->objects = { open, locked, openLine };
        test.change(dispatcher);
        EXPECT_TRUE(test.changed(*open));
        EXPECT_FALSE(test.changed(*locked)) << "locked objects are skipped";
        EXPECT_TRUE(test.changed(*openLine));
    }
}

TEST_F(CommonDispatcher, TheStrokeAlphaIsTimesEachObjectsStrokeOpacity)
{
    const auto marker = KLMarkerObject::withRect({ 0, 0, 10, 10 });
    const auto shape = rectangle();
    selection->objects = { marker, shape };
    dispatcher.changeStrokeColor({ 1, 0, 0, 1 });
    // The marker's own stroke opacity is 0.45, so an alpha of 1 becomes 1 × 0.45. The rectangle's
    // is 1 and leaves the alpha as given.
    EXPECT_DOUBLE_EQ(marker->strokeColor()->alpha, 0.45);
    EXPECT_DOUBLE_EQ(shape->strokeColor()->alpha, 1.0);
    dispatcher.changeStrokeColor({ 1, 0, 0, 0.5 });
    // 0.5 × 0.45 = 0.225.
    EXPECT_DOUBLE_EQ(marker->strokeColor()->alpha, 0.225);
    EXPECT_DOUBLE_EQ(shape->strokeColor()->alpha, 0.5);
}

TEST_F(CommonDispatcher, ALinearGradientGoesOnlyToObjectsThatDrawOne)
{
    // Starts at fill style 4 with style 0, so that the switch to 1 and back shows in both fields.
    const auto shape = rectangle(2, 0, 4);
    shape->setStyle(0);
    const auto body = line(2);
    // A known starting value, by which the line can be seen to keep its fill style.
    body->setFillStyle(4);
    selection->objects = { shape, body };
    dispatcher.changeFillStyle(1);
    EXPECT_EQ(shape->fillStyle(), 1);
    // The shape's style moves along with the fill style: 1 here, and back to 0 when fill style 4
    // returns below.
    EXPECT_EQ(shape->style(), 1);
    EXPECT_EQ(body->fillStyle(), 4);
    // The second argument is the fill style the colour is meant for. With 1 the line is passed
    // over, whereas the same call with 2 in the table above does colour a line.
    dispatcher.changeSolidFillColor({ 0, 1, 0, 1 }, 1);
    EXPECT_EQ(shape->fillColor(), (Color { 0, 1, 0, 1 }));
    EXPECT_NE(body->fillColor(), (Color { 0, 1, 0, 1 }));
    dispatcher.changeFillStyle(4);
    EXPECT_EQ(shape->style(), 0);
}

TEST_F(CommonDispatcher, ArrowEndsBlursAndPictureOpacityReachOnlyTheirCarriers)
{
    const auto straight = arrow(false);
    const auto styled = std::make_shared<KLStyledArrow>();
    const auto haze = blur(0);
    const auto shape = rectangle();
    const auto picture = std::make_shared<KLStyledImageObject>();
    // Unlocked explicitly, since a locked picture would be skipped and keep its opacity.
    picture->setLockState(false);
    // All kinds are selected together, so each call has to pass over the objects without the
    // property and still reach those behind them.
    selection->objects = { straight, styled, haze, shape, picture };
    dispatcher.toggleArrowDoubleEnd(true);
    EXPECT_TRUE(straight->doubleEndArrowCheck());
    EXPECT_TRUE(styled->doubleEndArrowCheck());
    dispatcher.changeBlurType(2);
    EXPECT_EQ(haze->blurType(), 2);
    dispatcher.changeImageOpacity(0.4);
    EXPECT_DOUBLE_EQ(picture->imageOpacity(), 0.4);
}

// The shadow dictionary takes a value only once an object took it.
TEST_F(CommonDispatcher, TheShadowDictionaryFollowsTheObjects)
{
    const auto first = rectangle();
    const auto second = rectangle();
    selection->objects = { first, second };
    QVariantMap shadow;
    // Starts from an empty dictionary: the call gives the objects a complete default shadow and
    // records it in the dictionary as well.
    dispatcher.setShadowProperties(shadow);
    for (const auto &shape : { first, second }) {
        EXPECT_EQ(shape->shadowColor(), (Color { 0, 0, 0, 1 }));
        EXPECT_EQ(shape->horizontalOffset(), 2.0);
        EXPECT_EQ(shape->verticalOffset(), -2.0);
        // The tolerance allows for a value that has been through a float, where 0.6 is off by
        // about 0.00000002.
        EXPECT_NEAR(shape->shadowOpacity(), 0.6, 1e-6);
        EXPECT_EQ(shape->shadowBlurRadius(), 3.0);
        EXPECT_TRUE(shape->shadowCheck());
    }
    EXPECT_TRUE(shadow.value(kCommonShadowCheck).toBool());
    EXPECT_FLOAT_EQ(shadow.value(kShadowOpacityKey).toFloat(), 0.6f);

    // With both locked, no object takes the 0.1. The dictionary must then keep 0.6 too, or it
    // would describe a shadow that nothing has.
    first->setLockState(true);
    second->setLockState(true);
    dispatcher.setShadowOpacity(0.1, shadow);
    EXPECT_FLOAT_EQ(shadow.value(kShadowOpacityKey).toFloat(), 0.6f);
    EXPECT_NEAR(first->shadowOpacity(), 0.6, 1e-6);
}

// The common panel shows the verifier's answer in its controls.
TEST(CommonPanel, ShowsMixedAndCommonValues)
{
    // Declared before the panel and therefore destroyed after it, so the store is there for the
    // panel's whole life.
    const inspectorstest::StoreInstalled store;
    KLCommonPropertiesHandler panel;
    auto selection = std::make_shared<Selection>();
    const auto styledLine = line(1);
    styledLine->setStrokeStyle(1);
    // Chosen so that some properties are mixed and one is common: widths 1 and 3 and both arrow
    // settings disagree, while the stroke style is to show as 1.
    selection->objects = { rectangle(1, 1), rectangle(3, 1), arrow(true), arrow(false), styledLine };
    panel.setSelectionSource(selection);
    qint64 tags = 0;
    // Gathers the style bits of all the objects, so a bit is set when at least one of them has it.
    for (const KLAnnotationObject &object : selection->objects)
        tags |= object->objectStyleTags();
    panel.commonPropViewTags(tags, {}, QList<bool>(selection->objects.size(), false));
    panel.propertiesView();
    panel.updateCommonPropertyControls();
    // A mixed width has no number to show: the field gives dashes, and the slider rests at 1, its
    // lowest value here.
    EXPECT_EQ(panel.strokeControls()->widthField()->text(), QStringLiteral("--"));
    EXPECT_EQ(panel.strokeControls()->widthSlider()->value(), 1);
    EXPECT_EQ(panel.strokeControls()->styleButton()->currentData().toLongLong(), 1);
    EXPECT_EQ(panel.arrowDoubleEndedButton()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(panel.strokeControls()->widthSlider()->minimum(), 1) << "lines need a stroke";

    // A click ends the mixed state, after which the box must not offer it again.
    panel.arrowDoubleEndedButton()->click();
    EXPECT_FALSE(panel.arrowDoubleEndedButton()->isTristate());
    for (const KLAnnotationObject &object : selection->objects) {
        if (const auto *body = dynamic_cast<const KLLineBodyArrow *>(object.get())) {
            // Compared with the box and not with a fixed value: whichever way the click resolves
            // the mixed state, both arrows have to follow. Objects that are not such arrows give a
            // null cast and are skipped.
            EXPECT_EQ(body->doubleEndArrowCheck(), panel.arrowDoubleEndedButton()->isChecked());
        }
    }
}

} // namespace

// The sections the outline does not show are the panel's too, and go with it.
TEST(CommonPanel, ItsSectionViewsGoWithIt)
{
    const inspectorstest::StoreInstalled store;
    // QPointer turns null when its widget is destroyed. A plain pointer would dangle after the
    // block and could not be tested.
    QPointer<QComboBox> blurType;
    QPointer<QCheckBox> doubleEnded;
    {
        KLCommonPropertiesHandler panel;
        panel.propertiesView();
        blurType = panel.blurStylePopButton();
        doubleEnded = panel.arrowDoubleEndedButton();
        // Both must exist first, or the null checks after the block would pass without proving
        // anything.
        ASSERT_TRUE(blurType && doubleEnded);
    }
    EXPECT_TRUE(blurType.isNull());
    EXPECT_TRUE(doubleEnded.isNull());
}
