// The shape, callout and arrow panels of the video tools: a shadow check box
// in place of the shadow section, defaults of their own, the video
// annotations' shadow for callouts and arrows, and the arrow's styled start
// and stroke rule.
#include "app/inspectors/KLAnnotationPropertiesHandler.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLVideoArrowPropertiesHandler.h"
#include "app/inspectors/KLVideoCalloutPropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;

QStringList sectionNames(const KLPropertyOutlineView &outline)
{
    QStringList names;
    for (const auto &section : outline.sections())
        names.append(section->name);
    return names;
}

TEST(VideoPanels, HaveAShadowSwitchInPlaceOfTheShadowSection)
{
    const StoreInstalled store;
    struct Case
    {
        QString panel;
        std::function<KLPropertyOutlineView *(KLShadowPropertiesHandler &)> outline;
        std::function<QCheckBox *(KLShadowPropertiesHandler &)> shadowSwitch;
        bool videoShadow;
    };
    const Case cases[] = {
        { "KLAnnotationPropertiesHandler",
          [](KLShadowPropertiesHandler &panel) { return static_cast<KLAnnotationPropertiesHandler &>(panel).outlineView(); },
          [](KLShadowPropertiesHandler &panel) { return static_cast<KLAnnotationPropertiesHandler &>(panel).shadowStateCheckBox(); },
          false },
        { "KLVideoCalloutPropertiesHandler",
          [](KLShadowPropertiesHandler &panel) { return static_cast<KLVideoCalloutPropertiesHandler &>(panel).outlineView(); },
          [](KLShadowPropertiesHandler &panel) { return static_cast<KLVideoCalloutPropertiesHandler &>(panel).shadowStateCheckBox(); },
          true },
        { "KLVideoArrowPropertiesHandler",
          [](KLShadowPropertiesHandler &panel) { return static_cast<KLVideoArrowPropertiesHandler &>(panel).outlineView(); },
          [](KLShadowPropertiesHandler &panel) { return static_cast<KLVideoArrowPropertiesHandler &>(panel).shadowStateCheckBox(); },
          true },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.panel.toStdString());
        const auto panel = makePanel<KLShadowPropertiesHandler>(test.panel);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->className(), test.panel) << "defaults of its own, apart from the image editor's panel";
        if (test.videoShadow) {
            const QVariantMap shadow = panel->shadowPropDictionary().value_or(QVariantMap());
            EXPECT_EQ(shadow.value(QStringLiteral("kShadowColorKey")).value<platform::Color>(), (platform::Color { 0, 0, 0, 1 }));
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowHorizontalOffsetKey")).toDouble(), 2.0, 1e-6);
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowVerticalOffsetKey")).toDouble(), -2.0, 1e-6);
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowOpacityKey")).toDouble(), 0.6, 1e-6);
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowBlurkey")).toDouble(), 3.0, 1e-6);
        }

        panel->propertiesView();
        const QStringList sections = sectionNames(*test.outline(*panel));
        EXPECT_FALSE(sections.contains(KLInspectorStrings::localized(QStringLiteral("Shadow")))) << sections.join(u',').toStdString();
        EXPECT_TRUE(sections.contains(KLInspectorStrings::localized(QStringLiteral("Properties"))));
        QCheckBox *shadowSwitch = test.shadowSwitch(*panel);
        ASSERT_NE(shadowSwitch, nullptr);
        panel->setShadowState(true);
        panel->updateView();
        EXPECT_TRUE(shadowSwitch->isChecked());
        shadowSwitch->click();
        EXPECT_FALSE(panel->getShadowState()) << "the switch is the panel's shadow";
    }
}

TEST(VideoPanels, TheArrowOpensStyledAndShowsItsStrokeOnlyForAnotherSelectedStyle)
{
    const StoreInstalled store;
    SessionFixture fixture;
    const auto panel = activateTool<KLVideoArrowPropertiesHandler>(fixture, QStringLiteral("KLArrowCreator"),
                                                                   QStringLiteral("KLVideoArrowPropertiesHandler"),
                                                                   QStringLiteral("822"));
    ASSERT_TRUE(panel);
    panel->propertiesView();
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kArrowKey)), KLArrowPropertiesHandler::kStyledArrow);
    EXPECT_FALSE(panel->isStrokeContainerShown());

    panel->setValue(kArrowKey, 11);
    panel->updateView();
    EXPECT_FALSE(panel->isStrokeContainerShown()) << "nothing selected";
    fixture.drag({ 100, 100 }, { 220, 160 });
    ASSERT_FALSE(fixture.session->selectedAnnotations().isEmpty()) << fixture.container->annotations().size();
    panel->updateView();
    EXPECT_TRUE(panel->isStrokeContainerShown()) << "a curved arrow selected";
    panel->setValue(kArrowKey, KLArrowPropertiesHandler::kStyledArrow);
    panel->updateView();
    EXPECT_FALSE(panel->isStrokeContainerShown()) << "the styled arrow never";
}

} // namespace
