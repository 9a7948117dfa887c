/*
 * Checks the shadow editor at two levels. Its static helpers, which turn offsets into position
 * tags and opacities into percent texts, are called with plain numbers. The rest goes through a
 * line panel: clicks, copy, paste and reset act on the editor, and the result is read back from
 * the panel's shadow dictionary. The editor belongs to a panel, so the panel must exist and be
 * given its starting shadow first.
 */
#include "app/inspectors/KLLinePropertiesHandler.h"
#include "app/inspectors/KLShadowViewController.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::Color;

TEST(ShadowPosition, FollowsTheWholeOffsets)
{
    struct Case
    {
        double horizontal;
        double vertical;
        int tag;
    };
    // The tags form a grid of three by three: the row follows the sign of the vertical offset,
    // positive on top, and the column the sign of the horizontal one. So 2, -2 is the third row
    // and third column, 100 + 2 * 3 + 2 = 108. Fractions are cut first, which makes 0.9, -0.9
    // count as 0, 0.
    const Case cases[] = { { 2, -2, 108 }, { 0, 0, 104 }, { 0.9, -0.9, 104 }, { -3, 5, 100 }, { -1, -1, 106 }, { 0, 3, 101 }, { 0, -3, 107 }, { 3, 0, 105 }, { -3, 0, 103 }, { 3, 3, 102 } };
    for (const Case &test : cases) {
        SCOPED_TRACE(testing::Message() << test.horizontal << ", " << test.vertical);
        EXPECT_EQ(KLShadowViewController::shadowPositionForOffsets(test.horizontal, test.vertical), test.tag);
    }
    // Each tag must survive the way to offsets and back, or a clicked button would not be the one
    // shown as checked.
    for (int tag = 100; tag <= 108; ++tag) {
        const QPointF offsets = KLShadowViewController::offsetsForPosition(tag);
        EXPECT_EQ(KLShadowViewController::shadowPositionForOffsets(offsets.x(), offsets.y()), tag);
    }
}

TEST(ShadowPosition, PercentsAreRoundedToTwoDecimalsThenCut)
{
    EXPECT_EQ(KLShadowViewController::percentText(0.6), QStringLiteral("60%"));
    // Rounding 55.5 directly would give 56%, and cutting 59.999 directly would give 59%; the two
    // values together rule out both shortcuts.
    EXPECT_EQ(KLShadowViewController::percentText(0.555), QStringLiteral("55%"));
    EXPECT_EQ(KLShadowViewController::percentText(0.59999), QStringLiteral("60%"));
}

class ShadowEditor : public testing::Test
{
protected:
    ShadowEditor()
    {
        panel->propertiesView();
        panel->setShadowProperties();
        editor = panel->shadowViewController();
    }

    // A panel without a shadow dictionary reads as an empty map, so its values come out as 0
    // instead of stopping the test.
    QVariantMap shadow() const { return panel->shadowPropDictionary().value_or(QVariantMap()); }

    inspectorstest::StoreInstalled store;
    std::shared_ptr<KLLinePropertiesHandler> panel
        = inspectorstest::makePanel<KLLinePropertiesHandler>(QStringLiteral("KLLinePropertiesHandler"));
    KLShadowViewController *editor = nullptr;
};

TEST_F(ShadowEditor, APositionTurnsTheShadowOnAndClickedAgainOff)
{
    ASSERT_TRUE(editor);
    editor->showShadowWindow();
    EXPECT_EQ(editor->shadowPosiState(), 104) << "the line's reset lies under it";
    EXPECT_EQ(editor->opacityField()->text(), QStringLiteral("50%"));
    EXPECT_EQ(editor->blurField()->text(), QStringLiteral("2"));

    editor->positionButton(100)->click();
    EXPECT_TRUE(panel->getShadowState());
    EXPECT_FLOAT_EQ(shadow().value(kShadowHorizontalOffsetKey).toFloat(), -2);
    EXPECT_FLOAT_EQ(shadow().value(kShadowVerticalOffsetKey).toFloat(), 2);
    EXPECT_TRUE(editor->positionButton(100)->isChecked());
    EXPECT_FALSE(editor->positionButton(104)->isChecked());

    editor->positionButton(100)->click();
    EXPECT_FALSE(panel->getShadowState());
    EXPECT_FLOAT_EQ(shadow().value(kShadowHorizontalOffsetKey).toFloat(), -2) << "the offsets stay";
    // The offsets are still -2 and 2, yet with the shadow off the editor reports no position, so
    // the next click on the same button turns it on again.
    editor->showShadowWindow();
    EXPECT_EQ(editor->shadowPosiState(), KLShadowViewController::kNoPosition);

    editor->positionButton(100)->click();
    EXPECT_TRUE(panel->getShadowState());
}

TEST_F(ShadowEditor, CopiesPastesAndResets)
{
    ASSERT_TRUE(editor);
    editor->pasteShadowProp();
    EXPECT_FLOAT_EQ(shadow().value(kShadowBlurkey).toFloat(), 2) << "nothing to paste yet";

    panel->setShadowBlur(9);
    panel->setShadowColor(Color { 1, 0, 0, 1 });
    editor->copyShadowProp();
    // Going back to the defaults between copy and paste makes sure that the blur of 9 can only
    // come from the copy.
    panel->setShadowProperties();
    EXPECT_FLOAT_EQ(shadow().value(kShadowBlurkey).toFloat(), 2);
    editor->pasteShadowProp();
    EXPECT_FLOAT_EQ(shadow().value(kShadowBlurkey).toFloat(), 9);
    EXPECT_EQ(shadow().value(kShadowColorKey).value<Color>(), (Color { 1, 0, 0, 1 }));
    EXPECT_EQ(editor->blurSlider()->value(), 9);

    editor->resetShadowProp();
    EXPECT_FLOAT_EQ(shadow().value(kShadowOpacityKey).toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(shadow().value(kShadowBlurkey).toFloat(), 2);
    EXPECT_TRUE(panel->getShadowState());

    editor->opacitySlider()->setValue(30);
    EXPECT_FLOAT_EQ(shadow().value(kShadowOpacityKey).toFloat(), 0.3f);
    EXPECT_EQ(editor->opacityField()->text(), QStringLiteral("30%"));
}

} // namespace
