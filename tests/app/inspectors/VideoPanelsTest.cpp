// The panels of the video tools: the image editor's panels with defaults of
// their own, a shadow check box in place of the shadow section for shapes,
// callouts and arrows, the video annotations' shadow for callouts and
// arrows, and the arrow's styled start and stroke rule.
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLVideoArrowPropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;

// Keeps the order of the outline, so comparing two of these lists also catches sections that have
// changed places.
QStringList sectionNames(const KLPropertyOutlineView &outline)
{
    QStringList names;
    for (const auto &section : outline.sections())
        names.append(section->name);
    return names;
}

// Each video panel keeps the sections of the image editor's panel it
// extends, less the shadow section where a check box takes its place, and
// keeps defaults of its own: what the user chose on a video does not change
// the image editor's tool.
TEST(VideoPanels, KeepTheImageEditorsSectionsAndDefaultsOfTheirOwn)
{
    // The store stays in place for the whole test, so panels made later can read what earlier ones
    // saved.
    const StoreInstalled store;
    struct Case
    {
        QString panel;
        QString imagePanel;
        // An empty id means that the panel keeps the one it was made with.
        QString actionId;
        // The key written and read back in the check of separate defaults.
        QString savedKey;
        // True where a check box stands in for the shadow section; the section is then expected to
        // be gone.
        bool shadowSwitch;
        // True where the panel must start with the video annotations' shadow.
        bool videoShadow;
    };
    const Case cases[] = {
        { "KLAnnotationPropertiesHandler", "KLShapePropertiesHandler", "", kStrokeWidthKey, true, false },
        { "KLVideoCalloutPropertiesHandler", "KLCalloutPropertiesHandler", "", kStrokeWidthKey, true, true },
        { "KLVideoArrowPropertiesHandler", "KLArrowPropertiesHandler", "", kStrokeWidthKey, true, true },
        { "KLVideoTextUIPropertiesHandler", "KLTextUIPropertiesHandler", "825", kFontSizeKey, false, false },
        { "KLVideoBlurPropertiesHandler", "KLBlurPropertiesHandler", "1234", kBlurIntensityKey, false, false },
    };
    // The sections carry translated names, so the one to remove is looked up by its translation
    // too.
    const QString shadowSection = KLInspectorStrings::localized(QStringLiteral("Shadow"));
    for (const Case &test : cases) {
        SCOPED_TRACE(test.panel.toStdString());
        const auto panel = makePanel<KLPropertiesPanel>(test.panel);
        const auto imagePanel = makePanel<KLPropertiesPanel>(test.imagePanel);
        ASSERT_TRUE(panel && imagePanel);
        EXPECT_EQ(panel->className(), test.panel);
        if (test.videoShadow) {
            const QVariantMap shadow = panel->shadowPropDictionary().value_or(QVariantMap());
            EXPECT_EQ(shadow.value(QStringLiteral("kShadowColorKey")).value<platform::Color>(), (platform::Color { 0, 0, 0, 1 }));
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowHorizontalOffsetKey")).toDouble(), 2.0, 1e-6);
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowVerticalOffsetKey")).toDouble(), -2.0, 1e-6);
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowOpacityKey")).toDouble(), 0.6, 1e-6);
            EXPECT_NEAR(shadow.value(QStringLiteral("kShadowBlurkey")).toDouble(), 3.0, 1e-6);
        }

        // The expected list comes from the image panel itself, so a section added there is
        // expected in the video panel as well.
        QStringList expected = sectionNames(*imagePanel->propertiesView()->findChild<KLPropertyOutlineView *>());
        if (test.shadowSwitch)
            expected.removeAll(shadowSection);
        QWidget *view = panel->propertiesView();
        EXPECT_EQ(sectionNames(*view->findChild<KLPropertyOutlineView *>()), expected);
        auto *shadowSwitch = view->findChild<QCheckBox *>(QStringLiteral("shadowStateCheckBox"));
        // Works both ways: a missing check box fails where one is due, and so does a check box
        // where the section stays.
        ASSERT_EQ(shadowSwitch != nullptr, test.shadowSwitch);
        if (shadowSwitch) {
            // The cast to a reference throws if the panel has no shadow handling, so a wrong panel
            // type cannot pass unnoticed.
            auto &shadowPanel = dynamic_cast<KLShadowPropertiesHandler &>(*panel);
            // The shadow is switched on from code and the view updated, which gives the check box
            // a known state; the click after it can then only mean off.
            shadowPanel.setShadowState(true);
            panel->updateView();
            EXPECT_TRUE(shadowSwitch->isChecked());
            shadowSwitch->click();
            EXPECT_FALSE(shadowPanel.getShadowState()) << "the switch is the panel's shadow";
        }

        if (!test.actionId.isEmpty())
            panel->setActionId(test.actionId);
        panel->setValue(test.savedKey, 13);
        panel->saveProperties();
        // Fresh panels hold nothing from the earlier ones, so a 13 here must have come through the
        // store.
        const auto again = makePanel<KLPropertiesPanel>(test.panel);
        const auto imageAgain = makePanel<KLPropertiesPanel>(test.imagePanel);
        if (!test.actionId.isEmpty()) {
            // Both panels get the same action id before they are read. The id therefore cannot be
            // what separates them, and an image panel that shared the saved defaults would show 13
            // too.
            again->setActionId(test.actionId);
            imageAgain->setActionId(test.actionId);
        }
        EXPECT_EQ(KLPropertyValues::integerNumber(again->value(test.savedKey)), 13);
        EXPECT_NE(KLPropertyValues::integerNumber(imageAgain->value(test.savedKey)), 13);
    }
}

// The stroke controls depend on two things, the arrow style and whether an arrow is selected. The
// test changes one at a time and updates the view before each check, since the update is what
// applies the rule.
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

    // Another style alone is not enough: the controls stay hidden until something is selected.
    panel->setValue(kArrowKey, 11);
    panel->updateView();
    EXPECT_FALSE(panel->isStrokeContainerShown()) << "nothing selected";
    // Drawing leaves the new arrow selected, which supplies the second condition.
    fixture.drag({ 100, 100 }, { 220, 160 });
    ASSERT_FALSE(fixture.session->selectedAnnotations().isEmpty()) << fixture.container->annotations().size();
    panel->updateView();
    EXPECT_TRUE(panel->isStrokeContainerShown()) << "a curved arrow selected";
    // The arrow is still selected, so only the change of style can hide the controls again.
    panel->setValue(kArrowKey, KLArrowPropertiesHandler::kStyledArrow);
    panel->updateView();
    EXPECT_FALSE(panel->isStrokeContainerShown()) << "the styled arrow never";
}

} // namespace
