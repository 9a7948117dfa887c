/*
 * Checks that a tool's panel and the annotation bound to it agree on their values in both
 * directions. A table test first compares the two key path lists, whose positions decide which
 * panel value goes with which property. The fixture tests then activate a tool, put an annotation
 * into the session and write on one side while reading on the other. The link runs to the selected
 * annotation, so a deselection cuts it. Undo works pass by pass, which is why a test that undoes a
 * change ends the drawing pass first.
 */
#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLCopyrightToolPropertiesHandler.h"
#include "app/inspectors/KLLinePropertiesHandler.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLShapePropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBrushObject.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCopyrightTextObject.h"
#include "shared/annotations/KLLineObject.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStraightLine.h"
#include "shared/annotations/KLStyledArrow.h"
#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextObject.h"

#include <QSlider>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;
using platform::Color;

// Wraps a colour in a QVariant, the form in which setValue() gets its values here. Alpha is fixed
// at 1, so the expected colours in the checks also end in 1.
QVariant colour(double red, double green, double blue)
{
    return QVariant::fromValue(Color { red, green, blue, 1 });
}

// The panels' key paths pair, entry by entry, with the properties of the
// annotations their tools make: a wrong order would bind the wrong values.
TEST(PanelKeyPaths, PairWithTheAnnotationsPropertiesInOrder)
{
    // Declared first, so it is destroyed last and is still there while the panels and annotations
    // below go away.
    const StoreInstalled store;
    // These five entries open the list of every panel in the table. They pair with
    // shadowProperties by position: the third key, the vertical offset, goes with
    // "verticalOffset".
    const QStringList shadow { "mShadowPropDict.kShadowColorKey", "mShadowPropDict.kShadowHorizontalOffsetKey",
                               "mShadowPropDict.kShadowVerticalOffsetKey", "mShadowPropDict.kShadowOpacityKey",
                               "mShadowPropDict.kShadowBlurkey" };
    const QStringList shadowProperties { "shadowColor", "horizontalOffset", "verticalOffset", "shadowOpacity",
                                         "shadowBlurRadius" };
    // One panel with one annotation its tool can make. keys[i] must belong to properties[i]; both
    // leave out the five shadow entries, which the loop puts in front.
    struct Case
    {
        QString panel;
        std::shared_ptr<KLBindable> annotation;
        QStringList keys;
        QStringList properties;
    };
    // Shared by the straight, smooth and styled arrow: one panel serves the three classes, so they
    // must offer the same properties in the same order.
    const QStringList arrowKeys { "mArrowPropertiesDict.kArrowKey", "mArrowPropertiesDict.kDoubleEndedKey",
                                  "mArrowPropertiesDict.kStrokeWidthKey", "mArrowPropertiesDict.kStrokeColorKey",
                                  "mArrowPropertiesDict.kStrokeStyleKey", "mArrowPropertiesDict.kShadowKey" };
    const QStringList arrowProperties { "arrowType", "doubleEndArrowCheck", "strokeWidth", "strokeColor", "strokeStyle",
                                        "shadowCheck" };
    // The text keys in the order of the text attributes' own list.
    const auto withText = [](const QString &dictionary, QStringList keys) {
        // Appends fourteen text keys to the panel's own, each prefixed with its dictionary:
        // "textProperties" and "kFontNameKey" give "textProperties.kFontNameKey". The list is a
        // copy, so the caller's stays unchanged. The order here has to follow
        // KLTextAttributes::bindableKeyPathsOfOwner(), since that list forms the other half of the
        // pairs.
        for (const char *key : { "kFontNameKey", "kTextStyleKey", "kTextColorKey", "kFontSizeKey", "kFontWeight",
                                 "kFontAlignmentKey", "kTextShadowColorKey", "kTextShadowHorizontalOffsetKey",
                                 "kTextShadowVerticalOffsetKey", "kTextShadowOpacityKey", "kTextShadowBlurkey",
                                 "kTextStrikeColorKey", "kTextStrokeColorKey", "kTextUnderLineColorKey" })
            keys.append(dictionary + u'.' + QLatin1String(key));
        return keys;
    };
    // Read from the class itself, so the property side follows a change there, while the key side
    // is spelled out by hand in withText() and has to be changed along with it.
    const QStringList textAttributes = KLTextAttributes::bindableKeyPathsOfOwner();
    // Three keys of the text panel come before the fourteen shared ones, so the first shared key
    // sits at index 3, or at 8 once the shadow entries are in front.
    const QStringList textKeys = withText("textProperties", { "textProperties.kTextDisplayTypeKey", "textProperties.kFontXRadiusKey", "textProperties.kFontYRadiusKey" });
    const QStringList textProperties = QStringList { "mTextAttributes.textType", "mTextAttributes.textXRadius", "mTextAttributes.textYRadius" } + textAttributes;
    const Case cases[] = {
        { "KLTextUIPropertiesHandler", std::make_shared<KLTextObject>(), textKeys, textProperties },
        { "KLVideoTextUIPropertiesHandler", std::make_shared<KLTextObject>(), textKeys, textProperties },
        { "KLCopyrightToolPropertiesHandler", std::make_shared<KLCopyrightTextObject>(), withText("copyrightProperties", { "copyrightProperties.kTextDisplayTypeKey", "copyrightProperties.kFontXRadiusKey", "copyrightProperties.kFontYRadiusKey" }) + QStringList { "copyrightProperties.KLCopyrightTypeKey" }, QStringList { "mTextAttributes.textType", "mTextAttributes.textXRadius", "mTextAttributes.textYRadius" } + textAttributes + QStringList { "copyrightToolType" } },
        { "KLNumberPropertiesHandler", std::make_shared<KLNumberObject>(), withText("mNumberPropertiesDict", { "mNumberPropertiesDict.kShapeTypeKey", "mNumberPropertiesDict.kNumberingStyle", "mNumberPropertiesDict.kSolidColorKey", "mNumberPropertiesDict.kShadowKey" }), QStringList { "shapeType", "numberingStyle", "fillColor", "shadowCheck" } + textAttributes },
        { "KLCalloutPropertiesHandler", std::make_shared<KLCallout>(), withText("mCalloutPropertiesDict", { "mCalloutPropertiesDict.kCalloutKey", "mCalloutPropertiesDict.kFillStyleKey", "mCalloutPropertiesDict.kStyleKey", "mCalloutPropertiesDict.kSolidColorKey", "mCalloutPropertiesDict.kFirstColorKey", "mCalloutPropertiesDict.kSecondColorKey", "mCalloutPropertiesDict.kColorMixtureRatioKey", "mCalloutPropertiesDict.kStrokeKey", "mCalloutPropertiesDict.kStrokeWidthKey", "mCalloutPropertiesDict.kStrokeColorKey", "mCalloutPropertiesDict.kStrokeStyleKey", "mCalloutPropertiesDict.kShadowKey" }), QStringList { "calloutType", "fillStyle", "style", "fillColor", "startColor", "endColor", "colorStopValue", "strokeCheck", "strokeWidth", "strokeColor", "strokeStyle", "shadowCheck" } + textAttributes },
        { "KLBrushPropertiesHandler", std::make_shared<KLBrushObject>(), { "mBrushPropertiesDict.kStrokeWidthKey", "mBrushPropertiesDict.kSolidColorKey", "mBrushPropertiesDict.kShadowKey" }, { "strokeWidth", "fillColor", "shadowCheck" } },
        { "KLArrowPropertiesHandler", std::make_shared<KLStraightArrow>(), arrowKeys, arrowProperties },
        { "KLArrowPropertiesHandler", std::make_shared<KLSmoothArrow>(), arrowKeys, arrowProperties },
        { "KLArrowPropertiesHandler", std::make_shared<KLStyledArrow>(), arrowKeys, arrowProperties },
        { "KLLinePropertiesHandler", std::make_shared<KLStraightLine>(), { "mLinePropertiesDict.kLineTypeKey", "mLinePropertiesDict.kStrokeWidthKey", "mLinePropertiesDict.kStrokeColorKey", "mLinePropertiesDict.kStrokeStyleKey", "mLinePropertiesDict.kShadowKey" }, { "lineType", "strokeWidth", "strokeColor", "strokeStyle", "shadowCheck" } },
        { "KLShapePropertiesHandler", KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin()), { "mShapePropertiesDict.kShapeTypeKey", "mShapePropertiesDict.kStyleKey", "mShapePropertiesDict.kFillStyleKey", "mShapePropertiesDict.kSolidColorKey", "mShapePropertiesDict.kFirstColorKey", "mShapePropertiesDict.kSecondColorKey", "mShapePropertiesDict.kColorMixtureRatioKey", "mShapePropertiesDict.kStrokeKey", "mShapePropertiesDict.kStrokeWidthKey", "mShapePropertiesDict.kStrokeColorKey", "mShapePropertiesDict.kStrokeStyleKey", "mShapePropertiesDict.kShadowKey" }, { "shapeType", "style", "fillStyle", "fillColor", "startColor", "endColor", "colorStopValue", "strokeCheck", "strokeWidth", "strokeColor", "strokeStyle", "shadowCheck" } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.panel.toStdString());
        const std::shared_ptr<KLPropertiesHandler> panel = makePanel<KLPropertiesHandler>(test.panel);
        // An ASSERT leaves the whole test, so a panel that can't be made also ends the check of
        // the rows after it. It guards the dereference in the next line.
        ASSERT_TRUE(panel);
        // List equality covers order and length, so a swapped pair fails as surely as a missing
        // key. Both sides are compared with the table and not with each other, because their names
        // differ.
        EXPECT_EQ(panel->bindableKeyPaths(), shadow + test.keys);
        EXPECT_EQ(test.annotation->bindableKeyPaths(), shadowProperties + test.properties);
    }
}

// Gives each test its own store and session. The tests draw or place an annotation, let it become
// the selected one and then compare it with the panel.
class PanelBinding : public testing::Test
{
protected:
    // Returns the container's last annotation, which is the one just drawn. The result is null if
    // the container is empty or if that annotation is of another class, so callers assert it
    // before use; the assertion thereby also checks which class the tool made.
    template<typename Object>
    std::shared_ptr<Object> added() const
    {
        const KLAnnotationObjects all = fixture.container->annotations();
        return all.isEmpty() ? nullptr : std::dynamic_pointer_cast<Object>(all.last());
    }
    // Ends the pass and undoes its one step.
    void undo()
    {
        // The pass has to be closed before the undo, so that the changes made in it form the step
        // that is taken back. Tests that draw call endPass() right after the drag; otherwise the
        // drawing would belong to the same pass as the change under test.
        SessionFixture::endPass();
        fixture.session->performUndo();
    }

    // Stands before the session because members are built in this order: the store is installed
    // when the session is created and outlives it.
    StoreInstalled store;
    SessionFixture fixture;
};

// The arrow drawn takes the panel's settings and is bound to it: a control
// changes the arrow with undo, and the arrow's change shows in the panel.
TEST_F(PanelBinding, TheArrowPanelAndTheSelectedArrowFollowEachOther)
{
    const auto panel = activateTool<KLArrowPropertiesHandler>(fixture, QStringLiteral("KLArrowCreator"),
                                                              QStringLiteral("KLArrowPropertiesHandler"),
                                                              QStringLiteral("1008"));
    ASSERT_TRUE(panel);
    // Set before the drag, because the arrow takes its values from the panel when it is drawn.
    // Type 11 makes a KLSmoothArrow, which the cast in added() below depends on.
    panel->setValue(kArrowKey, 11);
    panel->setValue(kStrokeWidthKey, 6);
    panel->setValue(kStrokeColorKey, colour(1, 0, 0));
    fixture.drag({ 100, 100 }, { 220, 160 });
    const auto arrow = added<KLSmoothArrow>();
    ASSERT_TRUE(arrow);
    // The drag alone leaves the new arrow selected. The rest of the test needs this, since a
    // change in the panel reaches only the selected arrow.
    ASSERT_EQ(fixture.session->selectedAnnotations(), (KLAnnotationObjects { arrow }));
    EXPECT_EQ(arrow->strokeWidth(), 6);
    EXPECT_EQ(arrow->strokeColor(), (Color { 1, 0, 0, 1 }));
    SessionFixture::endPass();

    // The view is requested before the controls are used, an order the other tests that read
    // controls keep too.
    QWidget *view = panel->propertiesView();
    ASSERT_TRUE(view);
    EXPECT_EQ(panel->strokeControls()->widthSlider()->value(), 6);
    // Moving the slider takes the full path: control, panel value, bound arrow. The 6 checked
    // before came the other way, from the value set before the drag.
    panel->strokeControls()->widthSlider()->setValue(14);
    EXPECT_EQ(arrow->strokeWidth(), 14);
    // The second argument picks the colour to change: 0 is the stroke colour, and 1 in the shape
    // test is the fill.
    panel->selectedColor(Color { 0, 0, 1, 1 }, 0);
    EXPECT_EQ(arrow->strokeColor(), (Color { 0, 0, 1, 1 }));

    // The width of 14 and the blue were set in the same pass, after the drawing. The undo
    // therefore goes back to the red the arrow was drawn with and leaves the arrow itself in
    // place.
    undo();
    EXPECT_EQ(arrow->strokeColor(), (Color { 1, 0, 0, 1 }));
    EXPECT_EQ(panel->value(kStrokeColorKey).value<Color>(), (Color { 1, 0, 0, 1 })) << "the undo reaches the panel";
    arrow->setStrokeWidth(3);
    EXPECT_EQ(panel->value(kStrokeWidthKey).toLongLong(), 3);
    // The panel's value follows the arrow at once, as the check above shows. The slider is read
    // only after updateView(), which brings the control up to the stored value.
    panel->updateView();
    EXPECT_EQ(panel->strokeControls()->widthSlider()->value(), 3);

    // After the deselection the panel keeps the values for the next arrow.
    fixture.select({});
    panel->setValue(kStrokeWidthKey, 20);
    // The 20 stays in the panel; an arrow that was still bound would have taken it instead of
    // keeping its 3.
    EXPECT_EQ(arrow->strokeWidth(), 3);
}

TEST_F(PanelBinding, TheLinePanelAndTheSelectedLineFollowEachOther)
{
    // No view is requested in this test: the binding works between the panel's values and the
    // line, without controls.
    const auto panel = activateTool<KLLinePropertiesHandler>(fixture, QStringLiteral("KLLineCreator"),
                                                             QStringLiteral("KLLinePropertiesHandler"),
                                                             QStringLiteral("1003"));
    ASSERT_TRUE(panel);
    panel->setValue(kLineTypeKey, 0);
    panel->setValue(kStrokeWidthKey, 4);
    fixture.drag({ 50, 50 }, { 250, 90 });
    const auto line = added<KLLineObject>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->strokeWidth(), 4);
    SessionFixture::endPass();

    // Both values change in one pass, so a single undo covers them. The checks after it expect the
    // shadow to be on again, which relies on the line being drawn with a shadow; the test doesn't
    // switch it on itself.
    panel->setValue(kStrokeStyleKey, 2);
    panel->setValue(kShadowKey, false);
    EXPECT_EQ(line->strokeStyle(), 2);
    EXPECT_FALSE(line->shadowCheck());
    undo();
    EXPECT_TRUE(line->shadowCheck());
    EXPECT_TRUE(panel->value(kShadowKey).toBool());
    // The opposite direction: a setter called on the line, not through the panel, must show in the
    // panel's value.
    line->setStrokeColor(Color { 0, 1, 0, 1 });
    EXPECT_EQ(panel->value(kStrokeColorKey).value<Color>(), (Color { 0, 1, 0, 1 }));
}

TEST_F(PanelBinding, TheShapePanelAndTheSelectedShapeFollowEachOther)
{
    const auto panel = activateTool<KLShapePropertiesHandler>(fixture, QStringLiteral("KLShapeObjectCreator"),
                                                              QStringLiteral("KLShapePropertiesHandler"),
                                                              QStringLiteral("1001"));
    ASSERT_TRUE(panel);
    // Like the arrow type, the shape type has to be in the panel before the drag that creates the
    // shape.
    panel->setValue(kShapeTypeKey, 2);
    fixture.drag({ 60, 60 }, { 200, 160 });
    const auto shape = added<KLShapeObject>();
    ASSERT_TRUE(shape);
    SessionFixture::endPass();
    panel->propertiesView();

    // No fill → solid: the fill goes on, in the panel and in the shape.
    panel->changeFillStyle(KLShapePropertiesHandler::kNoFill);
    // style says whether there is a fill, 0 for none and 1 for a fill, while fillStyle says which
    // kind. Choosing kind 2 after no fill must therefore change both: fillStyle becomes 2 and
    // style returns from 0 to 1. Without the second change the new fill would stay switched off.
    EXPECT_EQ(shape->style(), 0);
    panel->changeFillStyle(2);
    EXPECT_EQ(shape->fillStyle(), 2);
    EXPECT_EQ(shape->style(), 1);
    panel->selectedColor(Color { 0.2, 0.4, 0.6, 1 }, 1);
    EXPECT_EQ(shape->fillColor(), (Color { 0.2, 0.4, 0.6, 1 }));
    undo();
    // Compared with "not equal" because the colour before the change comes from the panel's
    // starting values and isn't set in this test.
    EXPECT_NE(shape->fillColor(), (Color { 0.2, 0.4, 0.6, 1 }));
    shape->setStrokeWidth(0);
    EXPECT_EQ(panel->value(kStrokeWidthKey).toLongLong(), 0);

    // The mixed fill style is never stored and stops solid colours.
    const qint64 fillStyle = shape->fillStyle();
    // Compared with the value read just before, because the undo above has also reached the fill
    // style changes of that pass.
    panel->setFillStyle(KLShapePropertiesHandler::kMixedFillStyle);
    EXPECT_EQ(shape->fillStyle(), fillStyle);
    // Works only in this order: the mixed style has to be set first for the panel to hold the
    // colour back. The check also presumes that the fill isn't white already.
    panel->setSolidFillColor(Color { 1, 1, 1, 1 });
    EXPECT_NE(shape->fillColor(), (Color { 1, 1, 1, 1 }));
}

// A new arrow type is for the next arrow: the selected one is let go.
TEST_F(PanelBinding, ChoosingAnotherArrowTypeDeselectsAndKeepsTheSelectedArrow)
{
    const auto panel = activateTool<KLArrowPropertiesHandler>(fixture, QStringLiteral("KLArrowCreator"),
                                                              QStringLiteral("KLArrowPropertiesHandler"),
                                                              QStringLiteral("1008"));
    ASSERT_TRUE(panel);
    panel->setValue(kArrowKey, 11);
    fixture.drag({ 100, 100 }, { 220, 160 });
    const auto arrow = added<KLSmoothArrow>();
    ASSERT_TRUE(arrow);
    panel->propertiesView();
    EXPECT_TRUE(panel->isStrokeContainerShown());
    // changeArrowType() lets the selection go before the new type counts. Since the arrow type is
    // a bound value, storing it while the arrow was still selected would turn the drawn arrow into
    // the new type, and the check for 11 below would fail.
    panel->changeArrowType(KLArrowPropertiesHandler::kStyledArrow);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_EQ(arrow->arrowType(), 11);
    EXPECT_FALSE(panel->isStrokeContainerShown());
    // The first row is lower while the stroke container is hidden. Choosing the same type a second
    // time must not take the height off again, and type 2 has to give it back.
    const double shrunk = panel->outlineView()->sections().first()->childAtIndex(0)->height;
    panel->changeArrowType(KLArrowPropertiesHandler::kStyledArrow);
    EXPECT_EQ(panel->outlineView()->sections().first()->childAtIndex(0)->height, shrunk);
    panel->changeArrowType(2);
    EXPECT_TRUE(panel->isStrokeContainerShown());
    EXPECT_GT(panel->outlineView()->sections().first()->childAtIndex(0)->height, shrunk);
}

// A notice bound to the copyright panel takes the kind the panel stores; a
// kind chosen in the panel lets the notice go and is for the next one.
TEST_F(PanelBinding, ChoosingACopyrightKindIsForTheNextNotice)
{
    const auto panel = activateTool<KLCopyrightToolPropertiesHandler>(fixture, QStringLiteral("KLCopyrightObjectCreator"),
                                                                      QStringLiteral("KLCopyrightToolPropertiesHandler"),
                                                                      QStringLiteral("826"));
    ASSERT_TRUE(panel);
    // Built by hand instead of drawn, with the id the tool was activated with. It has to be placed
    // and selected before the panel can be bound to it.
    auto notice = std::make_shared<KLCopyrightTextObject>();
    notice->setToolId(QStringLiteral("826"));
    notice->setCopyrightToolType(KLCopyrightTextObject::kTextCopyright);
    fixture.place(notice);
    fixture.select({ notice });
    ASSERT_EQ(fixture.session->selectedAnnotations(), (KLAnnotationObjects { notice }));
    // Stores the kind as a plain value, so it goes through the binding to the selected notice.
    // changeCopyrightType() below is the user's choice instead: it deselects first, so the notice
    // keeps 2 while the panel and its matrix move on to 1.
    panel->setSelectedCopyrightType(2);
    EXPECT_EQ(notice->copyrightToolType(), 2u) << "the kind is bound";

    panel->propertiesView();
    panel->changeCopyrightType(1);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_EQ(notice->copyrightToolType(), 2u);
    EXPECT_EQ(panel->selectedCopyrightType(), 1u);
    EXPECT_EQ(panel->copyrightTypeMatrix()->selectedTag(), 1);

    panel->validatePropertyControls(false);
    EXPECT_TRUE(panel->copyrightTypeMatrix()->isEnabled()) << "a locked notice leaves the controls on";
}

} // namespace
