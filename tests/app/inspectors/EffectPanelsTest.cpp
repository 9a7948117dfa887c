#include "app/inspectors/KLBlurPropertiesHandler.h"
#include "app/inspectors/KLEraserPropertiesHandler.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLMarkerPropertiesHandler.h"
#include "app/inspectors/KLPanelControls.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLMarkerObject.h"
#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/interaction/KLAnnotationTool.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;
using platform::Color;

// The panels without a shadow pair their own key paths with the objects'.
TEST(EffectPanelKeyPaths, PairWithTheAnnotationsPropertiesInOrder)
{
    const StoreInstalled store;
    const auto blur = makePanel<KLPropertiesHandler>("KLBlurPropertiesHandler");
    const auto marker = makePanel<KLPropertiesHandler>("KLMarkerPropertiesHandler");
    ASSERT_TRUE(blur && marker);
    EXPECT_EQ(blur->bindableKeyPaths(),
              (QStringList { "mBlurPropertiesDict.kBlurTypeKey", "mBlurPropertiesDict.kBlurIntensityKey" }));
    EXPECT_EQ(KLBlur().bindableKeyPaths(), (QStringList { "blurType", "blurIntensity" }));
    EXPECT_EQ(marker->bindableKeyPaths(),
              (QStringList { "mMarkerPropertiesDict.kShapeTypeKey", "mMarkerPropertiesDict.kStrokeWidthKey",
                             "mMarkerPropertiesDict.kStrokeColorKey", "mMarkerPropertiesDict.kFillColorKey" }));
    EXPECT_EQ(KLMarkerObject().bindableKeyPaths(),
              (QStringList { "shapeType", "strokeWidth", "strokeColor", "fillColor" }));
}

class EffectPanels : public testing::Test
{
protected:
    template<typename Panel, typename Object>
    std::shared_ptr<Panel> bindToNew(const QString &panelClass, const QString &actionId, const std::shared_ptr<Object> &object)
    {
        auto panel = makePanel<Panel>(panelClass);
        if (!panel)
            return nullptr;
        fixture.session->activateTool(std::make_shared<KLAnnotationTool>(actionId, nullptr, panel));
        object->setToolId(actionId);
        fixture.place(object);
        fixture.select({ object });
        SessionFixture::endPass();
        return panel;
    }
    void undo()
    {
        SessionFixture::endPass();
        fixture.session->performUndo();
    }

    StoreInstalled store;
    SessionFixture fixture;
};

TEST_F(EffectPanels, TheBlurPanelAndTheSelectedBlurFollowEachOther)
{
    auto blur = std::make_shared<KLBlur>();
    const auto panel = bindToNew<KLBlurPropertiesHandler>("KLBlurPropertiesHandler", "1010", blur);
    ASSERT_TRUE(panel);
    panel->propertiesView();
    const qint32 type = blur->blurType();
    panel->blurControls()->typeButton()->setCurrentIndex(3);
    Q_EMIT panel->blurControls()->typeButton()->activated(3);
    EXPECT_EQ(blur->blurType(), 3) << "pixellate";
    undo();
    EXPECT_EQ(blur->blurType(), type);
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
    panel->setActionId("1010");
    panel->changeBlurIntensity(12);
    panel->saveProperties();
    panel->setActionId("1234");
    panel->changeBlurIntensity(30);
    panel->saveProperties();
    EXPECT_EQ(KLPropertyValues::integerNumber(KLPropertiesManager::sharedPropertiesForKeyPath(
                                                  "KLBlurPropertiesHandler0.kProperties")
                                                  .value(kBlurIntensityKey)),
              12);
    EXPECT_EQ(KLPropertyValues::integerNumber(KLPropertiesManager::sharedPropertiesForKeyPath(
                                                  "KLBlurPropertiesHandler1.kProperties")
                                                  .value(kBlurIntensityKey)),
              30);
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
    panel->strokeWidthSlider()->setValue(44);
    EXPECT_EQ(marker->strokeWidth(), 44);
    EXPECT_EQ(panel->sizeField()->text(), KLInspectorStrings::widthText(44));
    undo();
    EXPECT_NE(marker->strokeWidth(), 44);

    // A new hue keeps the opacity; the same hue scales the picked alpha.
    panel->setStrokeColor(Color { 1, 0, 0, 1 });
    EXPECT_EQ(marker->strokeColor(), (Color { 1, 0, 0, 0.45 }));
    panel->selectedColor(Color { 0, 0, 1, 1 }, KLMarkerPropertiesHandler::kColorButton);
    EXPECT_EQ(marker->strokeColor(), (Color { 0, 0, 1, 0.45 }));
    panel->selectedColor(Color { 0, 0, 1, 0.5 }, KLMarkerPropertiesHandler::kColorButton);
    EXPECT_DOUBLE_EQ(marker->strokeColor()->alpha, 0.225);

    marker->setStrokeWidth(9);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kStrokeWidthKey)), 9);

    // The rectangle kind is for the next marker and has no width.
    panel->changeMarkerType(KLMarkerPropertiesHandler::kRectangleMarker);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_FALSE(panel->areWidthControlsShown());
    panel->validatePropertyControls(false);
    EXPECT_TRUE(panel->areWidthControlsShown()) << "a locked marker shows its width disabled";
    EXPECT_FALSE(panel->strokeWidthSlider()->isEnabled());
}

TEST_F(EffectPanels, TheEraserSizeIsWhatTheNextStrokeReads)
{
    const auto panel = makePanel<KLEraserPropertiesHandler>("KLEraserPropertiesHandler");
    ASSERT_TRUE(panel);
    panel->propertiesView();
    panel->sizeSlider()->setValue(25);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->propertiesDict().value(kStrokeWidthKey)), 25);
    EXPECT_EQ(panel->sizeField()->text(), KLInspectorStrings::widthText(25));
    panel->saveProperties();
    const auto next = makePanel<KLEraserPropertiesHandler>("KLEraserPropertiesHandler");
    EXPECT_EQ(KLPropertyValues::integerNumber(next->value(kStrokeWidthKey)), 25);
}

} // namespace
