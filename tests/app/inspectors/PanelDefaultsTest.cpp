#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLBlurPropertiesHandler.h"
#include "app/inspectors/KLCalloutPropertiesHandler.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLShapePropertiesHandler.h"
#include "app/inspectors/KLTextUIPropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;
using namespace inspectorstest;

TEST(PanelDefaults, ANewPanelStartsWithTheFactoryValues)
{
    const StoreInstalled store;
    const auto arrow = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->value(kStrokeColorKey).value<Color>(), (Color { 0.1, 0.7, 1, 1 }));
    EXPECT_EQ(arrow->value(kArrowKey).toLongLong(), 11);
    EXPECT_FALSE(arrow->shadowPropDictionary()->isEmpty());
}

// The tools whose annotations show only through their panel's values: on a
// first start a callout has a frame, a fill and readable text, a blur a
// strength, also for the variant the palette's tool reads.
TEST(PanelDefaults, CalloutAndBlurStartVisibleOnAFirstStart)
{
    const StoreInstalled store;
    const auto callout = makePanel<KLCalloutPropertiesHandler>(QStringLiteral("KLCalloutPropertiesHandler"));
    ASSERT_TRUE(callout);
    callout->setActionId(QStringLiteral("2379"));
    EXPECT_GE(callout->value(kFontSizeKey).toDouble(), 9);
    EXPECT_GT(callout->value(kStrokeWidthKey).toDouble(), 0);
    EXPECT_EQ(callout->value(kStyleKey).toLongLong(), 1) << "filled";
    EXPECT_TRUE(callout->value(kSolidColorKey).canConvert<Color>());

    const auto blur = makePanel<KLBlurPropertiesHandler>(QStringLiteral("KLBlurPropertiesHandler"));
    ASSERT_TRUE(blur);
    blur->setActionId(QStringLiteral("1010"));
    EXPECT_GT(blur->value(kBlurIntensityKey).toLongLong(), 0);
}

// What the user chose is what the tool's next panel starts with: saved when
// the application quits, also after a document save.
TEST(PanelDefaults, ThePanelsSettingsAreSavedAtQuitAndTakenByTheNextPanel)
{
    const StoreInstalled store;
    {
        const auto arrow = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
        arrow->setValue(kStrokeWidthKey, 17);
        arrow->setShadowBlur(8);
        platform::NotificationCenter::defaultCenter().post(kKelvanoQuitNotification);
    }
    const auto next = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
    EXPECT_EQ(next->value(kStrokeWidthKey).toLongLong(), 17);
    EXPECT_FLOAT_EQ(next->shadowPropDictionary()->value(kShadowBlurkey).toFloat(), 8);
    EXPECT_EQ(next->value(kStrokeColorKey).value<Color>(), (Color { 0.1, 0.7, 1, 1 }));
}

// The tool ids 1008 and 165 read the defaults of their variants; saving
// always writes the panel's own.
TEST(PanelDefaults, VariantToolsReadTheirOwnDefaults)
{
    const StoreInstalled store;
    const auto arrow = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
    arrow->setActionId(QStringLiteral("165"));
    EXPECT_EQ(arrow->value(kArrowKey).toLongLong(), 2);
    EXPECT_EQ(arrow->value(kToolActionId).toString(), QStringLiteral("165")) << "new arrows keep the tool's id";
    EXPECT_EQ(arrow->value(kStrokeColorKey).value<Color>(), (Color { 0.9, 0.2, 0.2, 1 }));
    arrow->setActionId(QStringLiteral("4711"));
    EXPECT_EQ(arrow->value(kToolActionId).toString(), QStringLiteral("4711"));
    EXPECT_EQ(arrow->value(kArrowKey).toLongLong(), 2) << "other ids change nothing else";
    arrow->saveProperties();
    const QVariantMap saved = KLPropertiesManager::sharedPropertiesForKeyPath(arrow->propertiesKeyPath());
    EXPECT_EQ(saved.value(kArrowKey).toLongLong(), 2);
    EXPECT_EQ(KLPropertiesManager::sharedPropertiesForKeyPath(QStringLiteral("KLArrowPropertiesHandler1.kProperties"))
                  .value(kArrowKey)
                  .toLongLong(),
              2);
}

// A text annotation's new font size reaches the panels.
TEST(PanelDefaults, TheFontSizeNoticeIsMergedIntoThePanel)
{
    const StoreInstalled store;
    const auto shape = makePanel<KLShapePropertiesHandler>(QStringLiteral("KLShapePropertiesHandler"));
    platform::NotificationCenter::defaultCenter().post(kAnnotationPropertyChangedFromModalNotification, nullptr,
                                                       { { kFontSizeKey, 31.0 } });
    EXPECT_EQ(shape->value(kFontSizeKey).toDouble(), 31.0);
}

// New text takes the text panel's dictionary: the text tool and the video
// text tool start with a readable font from the factory values.
TEST(PanelDefaults, TheTextToolsStartWithAFontSizeAndColour)
{
    const StoreInstalled store;
    for (const QString &actionId : { QString(), QStringLiteral("1009"), QStringLiteral("415") }) {
        const auto panel = makePanel<KLTextUIPropertiesHandler>(QStringLiteral("KLTextUIPropertiesHandler"));
        ASSERT_TRUE(panel);
        if (!actionId.isEmpty())
            panel->setActionId(actionId);
        KLTextAttributes text(nullptr);
        text.setProperties(panel->propertiesDict());
        EXPECT_EQ(text.fontSize(), 24) << qPrintable(actionId);
        EXPECT_EQ(text.fontName(), QStringLiteral("DejaVuSans")) << qPrintable(actionId);
        EXPECT_EQ(text.textColor(), (Color { 0, 0, 0, 1 })) << qPrintable(actionId);
        EXPECT_EQ(text.textType(), 0) << qPrintable(actionId);
    }
}

} // namespace
