/*
 * Drives the inspector panels of the effect tools through their controls and setters, and checks
 * what reaches the annotation, the stored defaults and the panel's own values. A change made in a
 * control goes into the panel's values and, through paired key paths, on to the bound annotation;
 * a change made on the annotation comes back into the panel's values the same way. The panel's
 * controls exist only after propertiesView(), and updateView() brings them in line with the
 * values. Defaults survive through saveProperties(), which the tests confirm by making a second
 * panel and reading from it. The tests built on the fixture also use its undo manager and its
 * session's selection.
 */
#include "app/inspectors/KLAreaSelectionPropertyHandler.h"
#include "app/inspectors/KLBlurPropertiesHandler.h"
#include "app/inspectors/KLBrushPropertiesHandler.h"
#include "app/inspectors/KLCalloutPropertiesHandler.h"
#include "app/inspectors/KLCropPropertiesHandler.h"
#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLEraserPropertiesHandler.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLMarkerPropertiesHandler.h"
#include "app/inspectors/KLPaintPropertiesHandler.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLSpotlightPropertiesHandler.h"
#include "app/inspectors/KLStampPopUPButton.h"
#include "app/inspectors/KLStampPropertiesHandler.h"
#include "app/inspectors/KLTextUIPropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLBrushObject.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLMarkerObject.h"
#include "shared/annotations/KLPaintObject.h"
#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/annotations/KLStampObject.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLWindowShapeObject.h"
#include "shared/interaction/KLAnnotationTool.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace interactiontest;
using namespace inspectorstest;
using platform::Color;

// The panels without a shadow pair their own key paths with the objects'.
TEST(EffectPanelKeyPaths, PairWithTheAnnotationsPropertiesInOrder)
{
    // Declared before the panels, so it is destroyed after them: locals go in reverse order.
    const StoreInstalled store;
    const auto blur = makePanel<KLPropertiesHandler>("KLBlurPropertiesHandler");
    const auto marker = makePanel<KLPropertiesHandler>("KLMarkerPropertiesHandler");
    ASSERT_TRUE(blur && marker);
    // The whole lists are compared because position is what ties them together: the panel's first
    // path goes with the object's first, the second with the second. An entry added or moved on
    // one side has to be added or moved on the other too.
    EXPECT_EQ(blur->bindableKeyPaths(),
              (QStringList { "mBlurPropertiesDict.kBlurTypeKey", "mBlurPropertiesDict.kBlurIntensityKey" }));
    EXPECT_EQ(KLBlur().bindableKeyPaths(), (QStringList { "blurType", "blurIntensity" }));
    EXPECT_EQ(marker->bindableKeyPaths(),
              (QStringList { "mMarkerPropertiesDict.kShapeTypeKey", "mMarkerPropertiesDict.kStrokeWidthKey",
                             "mMarkerPropertiesDict.kStrokeColorKey", "mMarkerPropertiesDict.kFillColorKey" }));
    EXPECT_EQ(KLMarkerObject().bindableKeyPaths(),
              (QStringList { "shapeType", "strokeWidth", "strokeColor", "fillColor" }));
    const auto stamp = makePanel<KLPropertiesHandler>("KLStampPropertiesHandler");
    const auto paint = makePanel<KLPropertiesHandler>("KLPaintPropertiesHandler");
    ASSERT_TRUE(stamp && paint);
    // The second pair shows why order counts: kSolidColorKey stands against fillColor, so the
    // names alone would not match them up.
    EXPECT_EQ(stamp->bindableKeyPaths(),
              (QStringList { "mStampPropertiesDict.kStampTypeKey", "mStampPropertiesDict.kSolidColorKey" }));
    EXPECT_EQ(KLStampObject().bindableKeyPaths(), (QStringList { "stampType", "fillColor" }));
    // Tolerance is the one bound value here. The paint colour has no pair, so a test of that
    // colour has to read the panel's value.
    EXPECT_EQ(paint->bindableKeyPaths(), (QStringList { "mPaintPropertiesDict.kPaintToleranceKey" }));
    EXPECT_EQ(KLPaintObject().bindableKeyPaths(), (QStringList { "tolerance" }));
}

using EffectPanels = BoundPanelFixture;

TEST_F(EffectPanels, TheBlurPanelAndTheSelectedBlurFollowEachOther)
{
    auto blur = std::make_shared<KLBlur>();
    const auto panel = bindToNew<KLBlurPropertiesHandler>("KLBlurPropertiesHandler", "1010", blur);
    ASSERT_TRUE(panel);
    panel->propertiesView();
    // Taken before the change, so that the undo can be checked without assuming which type a new
    // blur starts with.
    const qint32 type = blur->blurType();
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(). The
    // test therefore sets the index and then emits the signal itself, as a real choice would.
    panel->blurControls()->typeButton()->setCurrentIndex(3);
    Q_EMIT panel->blurControls()->typeButton()->activated(3);
    EXPECT_EQ(blur->blurType(), 3) << "pixellate";
    undo();
    EXPECT_EQ(blur->blurType(), type);
    // Now the other direction. The panel's value follows the blur at once, while the slider is
    // compared only after updateView().
    blur->setBlurIntensity(12);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kBlurIntensityKey)), 12);
    panel->updateView();
    EXPECT_EQ(panel->blurControls()->intensitySlider()->value(), 12);
    EXPECT_GE(panel->blurControls()->intensitySlider()->minimum(), 1) << "no intensity that leaves the area readable";
}

// Each blur tool keeps its own defaults; a panel of another tool saves none.
TEST_F(EffectPanels, EachBlurToolKeepsItsOwnDefaults)
{
    const auto panel = makePanel<KLBlurPropertiesHandler>("KLBlurPropertiesHandler");
    ASSERT_TRUE(panel);
    // The action id selects the set of defaults that saveProperties() writes, so it is set before
    // the value is changed and saved. No view is made: the changes act on the values alone.
    panel->setActionId("1010");
    panel->changeBlurIntensity(12);
    panel->saveProperties();
    panel->setActionId("1234");
    panel->changeBlurIntensity(30);
    panel->saveProperties();
    // The id ends up as a number in the store's key path: what was saved under "1010" is found
    // under suffix 0, and what was saved under "1234" under suffix 1. The 12 must still be there
    // after the same panel has saved 30.
    EXPECT_EQ(KLPropertyValues::integerNumber(KLPropertiesManager::sharedPropertiesForKeyPath(
                                                  "KLBlurPropertiesHandler0.kProperties")
                                                  .value(kBlurIntensityKey)),
              12);
    EXPECT_EQ(KLPropertyValues::integerNumber(KLPropertiesManager::sharedPropertiesForKeyPath(
                                                  "KLBlurPropertiesHandler1.kProperties")
                                                  .value(kBlurIntensityKey)),
              30);
    // The id "999" belongs to neither set. Its 77 must not show up when a new panel is opened for
    // "1010", which still reads 12.
    const auto other = makePanel<KLBlurPropertiesHandler>("KLBlurPropertiesHandler");
    other->setActionId("999");
    other->changeBlurIntensity(77);
    other->saveProperties();
    const auto again = makePanel<KLBlurPropertiesHandler>("KLBlurPropertiesHandler");
    again->setActionId("1010");
    EXPECT_EQ(KLPropertyValues::integerNumber(again->value(kBlurIntensityKey)), 12);
}

TEST_F(EffectPanels, TheMarkerPanelAndTheSelectedMarkerFollowEachOther)
{
    auto marker = std::make_shared<KLMarkerObject>();
    const auto panel = bindToNew<KLMarkerPropertiesHandler>("KLMarkerPropertiesHandler", "1005", marker);
    ASSERT_TRUE(panel);
    panel->propertiesView();
    // Unlike the combo box, a slider needs no signal sent by hand: QSlider::setValue() emits
    // valueChanged itself when the value differs. It also clamps to the slider's range, so reading
    // exactly 44 on the marker shows that 44 lies within it.
    panel->strokeWidthSlider()->setValue(44);
    EXPECT_EQ(marker->strokeWidth(), 44);
    EXPECT_EQ(panel->sizeField()->text(), KLInspectorStrings::widthText(44));
    undo();
    EXPECT_NE(marker->strokeWidth(), 44);

    // A new hue keeps the opacity; the same hue scales the picked alpha.
    panel->setStrokeColor(Color { 1, 0, 0, 1 });
    // The colour was set with alpha 1, yet the marker gets 0.45: full opacity in the panel stands
    // for the top of the marker's own range.
    EXPECT_EQ(marker->strokeColor(), (Color { 1, 0, 0, 0.45 }));
    panel->selectedColor(Color { 0, 0, 1, 1 }, KLMarkerPropertiesHandler::kColorButton);
    EXPECT_EQ(marker->strokeColor(), (Color { 0, 0, 1, 0.45 }));
    // Blue is already the marker's colour, so the picked alpha counts as a share of 0.45: 0.5 *
    // 0.45 = 0.225. The product is compared with EXPECT_DOUBLE_EQ, which allows for rounding in
    // the last digits.
    panel->selectedColor(Color { 0, 0, 1, 0.5 }, KLMarkerPropertiesHandler::kColorButton);
    EXPECT_DOUBLE_EQ(marker->strokeColor()->alpha, 0.225);

    marker->setStrokeWidth(9);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kStrokeWidthKey)), 9);

    // The rectangle kind is for the next marker and has no width.
    panel->changeMarkerType(KLMarkerPropertiesHandler::kRectangleMarker);
    // Changing the kind clears the selection, so the marker that was selected is no longer the one
    // the panel works on.
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_FALSE(panel->areWidthControlsShown());
    // Shown and enabled are separate states. With the rectangle kind the width controls are
    // hidden; validating with false brings them back, but disabled.
    panel->validatePropertyControls(false);
    EXPECT_TRUE(panel->areWidthControlsShown()) << "a locked marker shows its width disabled";
    EXPECT_FALSE(panel->strokeWidthSlider()->isEnabled());
}

TEST_F(EffectPanels, TheEraserSizeIsWhatTheNextStrokeReads)
{
    // No annotation is bound here: the size lives in the panel's dictionary, which is why the test
    // reads propertiesDict() instead of an object.
    const auto panel = makePanel<KLEraserPropertiesHandler>("KLEraserPropertiesHandler");
    ASSERT_TRUE(panel);
    panel->propertiesView();
    panel->sizeSlider()->setValue(25);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->propertiesDict().value(kStrokeWidthKey)), 25);
    EXPECT_EQ(panel->sizeField()->text(), KLInspectorStrings::widthText(25));
    panel->saveProperties();
    // Made only after the save, so its 25 can come only from the stored defaults and not from the
    // first panel's dictionary.
    const auto next = makePanel<KLEraserPropertiesHandler>("KLEraserPropertiesHandler");
    EXPECT_EQ(KLPropertyValues::integerNumber(next->value(kStrokeWidthKey)), 25);
}

TEST_F(EffectPanels, TheStampPanelAndTheSelectedStampFollowEachOther)
{
    auto stamp = std::make_shared<KLStampObject>();
    const auto panel = bindToNew<KLStampPropertiesHandler>("KLStampPropertiesHandler", "1013", stamp);
    ASSERT_TRUE(panel);
    panel->propertiesView();
    // Fatal on failure, because the steps below choose entry 13 and make sense only if the menu
    // holds the full set of types.
    ASSERT_EQ(panel->stampTypePopUp()->count(), KLStampPropertiesHandler::kStampTypeCount);
    panel->stampTypePopUp()->setCurrentIndex(13);
    Q_EMIT panel->stampTypePopUp()->activated(13);
    EXPECT_EQ(stamp->stampType(), 13);
    panel->selectedColor(Color { 0, 0.5, 0, 1 }, KLStampPropertiesHandler::kColorButton);
    EXPECT_EQ(stamp->fillColor(), (Color { 0, 0.5, 0, 1 }));
    // One undo takes back the latest step, the colour.
    undo();
    EXPECT_NE(stamp->fillColor(), (Color { 0, 0.5, 0, 1 }));
    stamp->setStampType(2);
    panel->setValue(kStampTypeKey, 2);
    panel->updateView();
    // The type is read from the item's data, not from its position in the menu.
    EXPECT_EQ(panel->stampTypePopUp()->currentData().toLongLong(), 2);
}

// The marker's palette: eight colours in two rows of four beside the custom
// colour button; a click gives the selected marker the colour at the
// marker's opacity.
TEST_F(EffectPanels, TheMarkerPalettesColoursReachTheSelectedMarker)
{
    auto marker = std::make_shared<KLMarkerObject>();
    const auto panel = bindToNew<KLMarkerPropertiesHandler>("KLMarkerPropertiesHandler", "1005", marker);
    ASSERT_TRUE(panel);
    // The picker and its swatches are children of the view, so the view has to be made before they
    // can be looked up by name.
    QWidget *view = panel->propertiesView();
    const auto *picker = view->findChild<QWidget *>(QStringLiteral("colorPicker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->size(), QSize(170, 60));
    // The four corners of the grid fix its layout. Swatches 0 and 3 share a row, 90 pixels apart,
    // which is three steps of 30; with swatches 20 pixels wide that leaves gaps of 10. The second
    // row starts 30 pixels lower, at y 40.
    const std::vector<std::pair<int, QPoint>> places { { 0, { 50, 10 } }, { 3, { 140, 10 } }, { 4, { 50, 40 } }, { 7, { 140, 40 } } };
    for (const auto &[index, place] : places) {
        const auto *swatch = picker->findChild<QToolButton *>(QStringLiteral("defaultColor%1").arg(index));
        ASSERT_TRUE(swatch) << index;
        EXPECT_EQ(swatch->geometry(), QRect(place, QSize(20, 20))) << index;
    }
    // Numbering starts at 0, so this name would belong to a ninth swatch.
    EXPECT_FALSE(picker->findChild<QToolButton *>(QStringLiteral("defaultColor8")));

    picker->findChild<QToolButton *>(QStringLiteral("defaultColor3"))->click();
    EXPECT_EQ(marker->strokeColor(), (Color { 25 / 255.0, 119 / 255.0, 1, 0.45 }));
    // The custom button shows the marker's opacity; the colour panel opens
    // on it as full opacity, the top of the marker's range.
    auto *custom = picker->findChild<QToolButton *>(QStringLiteral("colorWell7"));
    ASSERT_TRUE(custom);
    // The style sheet holds the colour as #AARRGGBB. The opacity 0.45 * 255 = 114.75 rounds to
    // 115, which is 73 in hex; 25 is 19, 119 is 77 and 255 is ff.
    EXPECT_TRUE(custom->styleSheet().contains(QStringLiteral("#731977ff"))) << custom->styleSheet().toStdString();
    custom->click();
    // The colour dialog is shared rather than owned by this panel, so the test hides it again once
    // it has been read.
    QColorDialog &colourPanel = KLCustomColorWellController::sharedColorPanel();
    EXPECT_NEAR(colourPanel.currentColor().alphaF(), 1.0, 0.01);
    colourPanel.hide();
    panel->validatePropertyControls(false);
    // The search takes in every tool button under the picker, so the custom colour button must be
    // disabled along with the palette's swatches.
    for (const QToolButton *swatch : picker->findChildren<QToolButton *>())
        EXPECT_FALSE(swatch->isEnabled()) << swatch->objectName().toStdString();
}

// The pixels of a picture that are not transparent.
int inkedPixels(const QImage &picture)
{
    // Partly transparent pixels count as well, since any alpha above 0 is enough. A null picture
    // has no width or height and gives 0.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qAlpha(picture.pixel(x, y)) > 0;
    return inked;
}

// The preview shows the chosen stamp's artwork; a type no stamp has keeps
// the last one.
TEST(StampPreview, ShowsTheChosenStampsArtwork)
{
    const StoreInstalled store;
    const auto panel = makePanel<KLStampPropertiesHandler>("KLStampPropertiesHandler");
    ASSERT_TRUE(panel);
    panel->propertiesView();
    QLabel *preview = panel->stampImageView();
    ASSERT_TRUE(preview);
    QList<QImage> shown;
    for (const int type : { 0, 13 }) {
        panel->stampTypePopUp()->setCurrentIndex(type);
        Q_EMIT panel->stampTypePopUp()->activated(type);
        const QImage picture = preview->pixmap().toImage();
        // Fatal, so the test ends here if a picture is missing; past the loop, shown is sure to
        // hold both entries that at(0) and at(1) read.
        ASSERT_FALSE(picture.isNull()) << type;
        // Asks for ink on more than a twentieth of the area, so a blank or nearly blank preview
        // fails. A picture of 100 by 100 pixels would need more than 500 inked ones.
        EXPECT_GT(inkedPixels(picture), picture.width() * picture.height() / 20) << type;
        shown.append(picture);
    }
    EXPECT_NE(shown.at(0), shown.at(1));
    // The value is set directly because the menu has no entry for 40. The menu then shows no
    // choice, index -1, while the preview stays on the picture of type 13, the second one
    // collected.
    panel->setValue(kStampTypeKey, 40);
    panel->updateView();
    EXPECT_EQ(panel->stampTypePopUp()->currentIndex(), -1);
    EXPECT_EQ(preview->pixmap().toImage(), shown.at(1));
    panel->validatePropertyControls(false);
    EXPECT_FALSE(preview->isEnabled());
}

TEST_F(EffectPanels, TheBrushAndPaintPanelsChangeTheirObjects)
{
    auto brush = std::make_shared<KLBrushObject>();
    const auto panel = bindToNew<KLBrushPropertiesHandler>("KLBrushPropertiesHandler", "1012", brush);
    ASSERT_TRUE(panel);
    panel->propertiesView();
    panel->sizeSlider()->setValue(12);
    EXPECT_EQ(brush->strokeWidth(), 12);
    EXPECT_EQ(panel->sizeField()->text(), KLInspectorStrings::widthText(12));
    panel->selectedColor(Color { 1, 0.5, 0, 1 }, 3);
    EXPECT_EQ(brush->fillColor(), (Color { 1, 0.5, 0, 1 })) << "any well's colour is the brush's";
    // Turns the brush's shadow on as well as filling the shadow dictionary, whose blur is then 4.
    panel->setShadowProperties();
    EXPECT_TRUE(brush->shadowCheck());
    EXPECT_EQ(panel->shadowPropDictionary()->value(kShadowBlurkey).toDouble(), 4);

    auto paint = std::make_shared<KLPaintObject>();
    const auto paintPanel = bindToNew<KLPaintPropertiesHandler>("KLPaintPropertiesHandler", "1015", paint);
    ASSERT_TRUE(paintPanel);
    paintPanel->propertiesView();
    // The slider counts in hundredths: position 35 is a tolerance of 0.35, and the label shows
    // that fraction, not the position.
    paintPanel->toleranceSlider()->setValue(35);
    // Both sides are brought to float first. 0.35F widened to double is not the double 0.35, and
    // the gap is far larger than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(float(paint->paintTolerance()), 0.35F);
    EXPECT_EQ(paintPanel->toleranceValue()->text(), "0.35");
    paintPanel->selectedColor(Color { 0, 0, 1, 1 }, KLPaintPropertiesHandler::kColorButton);
    EXPECT_EQ(KLPropertyValues::colour(paintPanel->value(kPaintColorKey)), (Color { 0, 0, 1, 1 }));
}

// A document with one veil.
class VeiledDocument : public KLSpotlightDocument
{
public:
    QRectF canvasRect() const override { return { 0, 0, 400, 300 }; }
    // Hands out the same veil on each call, so the hole, the panel and the test all act on one
    // object.
    std::shared_ptr<KLSpotlightBackgroundObject> spotlightBackgroundObject() const override { return veil; }
    void didUpdateBlurIntensity() override {}

    std::shared_ptr<KLSpotlightBackgroundObject> veil = std::make_shared<KLSpotlightBackgroundObject>();
};

TEST_F(EffectPanels, TheSpotlightPanelAndTheSelectedHolesVeilFollowEachOther)
{
    const auto document = std::make_shared<VeiledDocument>();
    // The veil is reached through the hole and is not itself the selected annotation, so the test
    // gives it the fixture's undo manager directly.
    document->veil->setCurrentUndoManager(fixture.undo);
    auto hole = std::make_shared<KLSpotlightObject>();
    // Done before binding, because three of the hole's four key paths run through bg_Object to the
    // document's veil. Only shapeType is the hole's own.
    hole->setDocument(document);
    ASSERT_EQ(hole->bindableKeyPaths(), (QStringList { "bg_Object.propertyValue", "bg_Object.canvasColor", "bg_Object.backgroundState", "shapeType" }));
    const auto panel = bindToNew<KLSpotlightPropertiesHandler>("KLSpotlightPropertiesHandler", "1014", hole);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->bindableKeyPaths(),
              (QStringList { "mSpotlightProperties.SpotlightBlurIntensity", "mSpotlightProperties.SpotlightBgColor",
                             "mSpotlightProperties.BackgroundColorState", "mSpotlightProperties.kShapeTypeKey" }));
    panel->propertiesView();
    panel->blurSlider()->setValue(9);
    EXPECT_EQ(document->veil->propertyValue(), 9);
    // Compared with whatever state the click leaves the box in, so the test does not depend on how
    // it starts. The background colour button must be enabled exactly when the box is checked.
    panel->backgroundColorState()->click();
    EXPECT_EQ(document->veil->backgroundState(), panel->backgroundColorState()->isChecked());
    EXPECT_EQ(panel->colorController().buttonForType(KLSpotlightPropertiesHandler::kBackgroundColorButton)->isEnabled(),
              panel->backgroundColorState()->isChecked());
    // The alpha of 0.3 arrives unchanged; the veil does not scale it as the marker does.
    panel->selectedColor(Color { 0, 0, 1, 0.3 }, KLSpotlightPropertiesHandler::kBackgroundColorButton);
    EXPECT_EQ(document->veil->canvasColor(), (Color { 0, 0, 1, 0.3 }));
    document->veil->setPropertyValue(4);
    EXPECT_EQ(KLPropertyValues::number(panel->value(KLSpotlightBackgroundObject::kSpotlightBlurIntensityKey)), 4);

    // A new shape is for the next hole; the rounded rectangle is offered as the rectangle.
    panel->changeSpotlightShape(2);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    panel->changeSpotlightShape(1);
    // Shape 1, the rounded rectangle, is kept as 0, the rectangle.
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kShapeTypeKey)), 0);
}

TEST_F(EffectPanels, TheAreaSelectionStoresOnlyItsShape)
{
    const auto panel = makePanel<KLAreaSelectionPropertyHandler>("KLAreaSelectionPropertyHandler");
    ASSERT_TRUE(panel);
    // With no key paths there is nothing to bind to an annotation; the panel's values matter only
    // through its own dictionary and the store.
    EXPECT_TRUE(panel->bindableKeyPaths().isEmpty());
    EXPECT_EQ(KLPropertyValues::number(panel->value(kStrokeWidthKey)), 1);
    EXPECT_EQ(panel->value(KLWindowShapeObject::kShapeStrokePatternKey), (QVariantList { 6.0, 6.0 }));
    panel->propertiesView();
    // The tag of the clicked cell is the shape number itself, so 2 is what the store must hold.
    panel->shapeSet()->cellWithTag(2)->click();
    panel->saveProperties();
    const QVariantMap stored = KLPropertiesManager::sharedPropertiesForKeyPath("KLAreaSelectionPropertyHandler.kProperties");
    EXPECT_EQ(KLPropertyValues::integerNumber(stored.value(kShapeTypeKey)), 2);
    // The width can be read from the panel but is left out of the stored map. A new panel takes
    // its 1 from the fixed style, so a change to that style is not held back by old saved
    // defaults.
    EXPECT_FALSE(stored.contains(kStrokeWidthKey));
    const auto next = makePanel<KLAreaSelectionPropertyHandler>("KLAreaSelectionPropertyHandler");
    EXPECT_EQ(KLPropertyValues::integerNumber(next->value(kShapeTypeKey)), 2);
    EXPECT_EQ(KLPropertyValues::number(next->value(kStrokeWidthKey)), 1) << "the fixed style comes back";
}

// The crop panel stores only its shape; its apply button follows the crop
// tool's shapes.
TEST_F(EffectPanels, TheCropPanelStoresItsShapeAndAppliesOnlyADrawnCrop)
{
    const auto panel = activateTool<KLCropPropertiesHandler>(fixture, "KLImageCropCreator", "KLCropPropertiesHandler", "1011");
    ASSERT_TRUE(panel);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kShapeTypeKey)), 0) << "a first run starts with the rectangle";
    panel->propertiesView();
    // Validating with true does not enable the apply button by itself: no crop has been drawn, so
    // it stays off.
    panel->validatePropertyControls(true);
    EXPECT_FALSE(panel->isCropApplied());
    EXPECT_FALSE(panel->flattenDoneButton()->isEnabled());
    panel->cropShapeSet()->cellWithTag(2)->click();
    // Only the shape outlives the save. The switch is turned off here, yet the next panel reads it
    // as on and has the half opaque black background, while shape 2 comes back.
    panel->toggleBackgroundColor(false);
    panel->saveProperties();
    const auto next = makePanel<KLCropPropertiesHandler>("KLCropPropertiesHandler");
    EXPECT_EQ(KLPropertyValues::integerNumber(next->value(kShapeTypeKey)), 2);
    EXPECT_TRUE(KLPropertyValues::boolean(next->value(kShadowKey))) << "the switch comes back on";
    EXPECT_EQ(KLPropertyValues::colour(next->value(kCropBackgroundColorKey)), (Color { 0, 0, 0, 0.5 }));
}

// A tool's panel opens with its "Properties" header; its controls lie below
// it, none above or beside it in the palette.
TEST_F(EffectPanels, EachToolPanelShowsItsControlsUnderItsHeader)
{
    // Looked up through the same localisation as the interface, so the header is found in whatever
    // language the test runs.
    const QString title = KLInspectorStrings::localized(QStringLiteral("Properties"));
    for (const char *panelClass : { "KLBlurPropertiesHandler", "KLMarkerPropertiesHandler", "KLEraserPropertiesHandler",
                                    "KLStampPropertiesHandler", "KLPaintPropertiesHandler",
                                    "KLSpotlightPropertiesHandler", "KLCropPropertiesHandler" }) {
        SCOPED_TRACE(panelClass);
        const auto panel = makePanel<KLPropertiesPanel>(QString::fromLatin1(panelClass));
        ASSERT_TRUE(panel);
        QWidget *view = panel->propertiesView();
        ASSERT_TRUE(view);
        // Showing the view and letting pending events run gives the layout its chance to place the
        // widgets before any positions are read.
        view->show();
        QCoreApplication::processEvents();
        const QList<QLabel *> labels = view->findChildren<QLabel *>();
        const auto header = std::find_if(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == title; });
        ASSERT_NE(header, labels.end()) << "no header";
        // Everything is measured in the view's coordinates, since header and controls may sit in
        // different parents. A header at y 10 with a height of 20 gives 30, and a control's top
        // edge must then be at 30 or lower.
        const int headerBottom = (*header)->mapTo(view, QPoint(0, (*header)->height())).y();
        int controls = 0;
        for (QWidget *control : view->findChildren<QWidget *>()) {
            const bool isControl = qobject_cast<QAbstractButton *>(control) || qobject_cast<QSlider *>(control)
                || qobject_cast<QComboBox *>(control);
            // Hidden controls have no place the user could see, and those named "disclosure" are
            // exempt from the rule.
            if (!isControl || !control->isVisibleTo(view) || control->objectName().startsWith(QStringLiteral("disclosure")))
                continue;
            ++controls;
            EXPECT_GE(control->mapTo(view, QPoint(0, 0)).y(), headerBottom) << control->metaObject()->className();
        }
        // Without this count a panel in which no control was found would pass, as the check inside
        // the loop would never run.
        EXPECT_GT(controls, 0);
        view->hide();
    }
}

// Tools and palettes may drive a panel before its view is made: the
// values change, and the controls show them once they exist.
TEST_F(EffectPanels, PanelsTakeValuesBeforeTheirViewExists)
{
    const auto text = makePanel<KLTextUIPropertiesHandler>("KLTextUIPropertiesHandler");
    const auto callout = makePanel<KLCalloutPropertiesHandler>("KLCalloutPropertiesHandler");
    const auto marker = makePanel<KLMarkerPropertiesHandler>("KLMarkerPropertiesHandler");
    const auto eraser = makePanel<KLEraserPropertiesHandler>("KLEraserPropertiesHandler");
    const auto brush = makePanel<KLBrushPropertiesHandler>("KLBrushPropertiesHandler");
    const auto paint = makePanel<KLPaintPropertiesHandler>("KLPaintPropertiesHandler");
    const auto crop = makePanel<KLCropPropertiesHandler>("KLCropPropertiesHandler");
    const auto spotlight = makePanel<KLSpotlightPropertiesHandler>("KLSpotlightPropertiesHandler");
    ASSERT_TRUE(text && callout && marker && eraser && brush && paint && crop && spotlight);
    // The type and radius are set while the panel has no controls, so these calls may not rely on
    // any being there. The same goes for the calls below on the other panels.
    text->changeTextDisplayType(KLTextUIPropertiesHandler::kCurvedText);
    text->changeFontRadius(35);
    callout->changeStrokeWidth(0);
    callout->changeCallout(KLCallout::kBang);
    marker->changeStrokeSize(12);
    eraser->changeEraserSize(5);
    brush->changeBrushSize(3);
    paint->changeTolerance(0.25);
    crop->flattenTheImage();
    spotlight->changeBackgroundColorState(false);
    EXPECT_EQ(KLPropertyValues::integerNumber(marker->value(kStrokeWidthKey)), 12);
    EXPECT_EQ(KLPropertyValues::integerNumber(eraser->value(kStrokeWidthKey)), 5);
    EXPECT_EQ(KLPropertyValues::integerNumber(text->value(kFontXRadiusKey)), 35);

    // Making the view must pick up the earlier values: curved text shows the radius block, and the
    // radius of 35 reads "35%".
    text->propertiesView();
    EXPECT_TRUE(text->isRadiusBlockShown());
    EXPECT_EQ(text->horizontalRadiusField()->text(), "35%");
    callout->propertiesView();
    // The callout kind chosen before the view existed decides this: with kBang the text view is
    // not shown.
    EXPECT_FALSE(callout->isTextViewShown());
    eraser->propertiesView();
    EXPECT_EQ(eraser->sizeSlider()->value(), 5);
}

} // namespace
