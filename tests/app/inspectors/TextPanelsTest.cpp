/*
 * Tests the font and colour block by itself and then inside the text, number and callout panels.
 * The block works through a delegate: it reads values from the host and reports each change by
 * key, so a recording host is enough to check what is told and in what order. The panel tests bind
 * a panel to a selected annotation and follow changes both ways, from control to annotation and
 * back, with undo in between. They also check that choosing another shape or callout type drops
 * the selection and leaves the existing annotation as it was.
 */
#include "app/inspectors/KLCalloutPropertiesHandler.h"
#include "app/inspectors/KLNumberPropertiesHandler.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLTextUIPropertiesHandler.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLTextObject.h"
#include "shared/interaction/KLAnnotationTool.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;
using platform::Color;

QVariant colour(const Color &color)
{
    return KLPropertyValues::colourVariant(color);
}

// A host of the font and colour block that records what it is told.
class TextHost : public KLTextCustomPropertyhandlerDelegate
{
public:
    // The map keeps the last value for a key, while the list keeps every report in order with
    // repeats, which lets a test count reports and compare their sequence.
    void updateTextProperty(const QVariant &value, const QString &key) override
    {
        values.insert(key, value);
        told.append(key);
    }
    // A key that was never set gives an invalid variant, which the block has to cope with.
    QVariant textPropertyForKey(const QString &key) const override { return values.value(key); }

    QVariantMap values;
    QStringList told;
};

// Holds a block with no panel around it. The host is declared before the block because the block
// gets its address, and members are destroyed in reverse order, so the host outlives the block.
class TextBlock : public testing::Test
{
protected:
    TextBlock() { view = block.textPropertyView(); }
    // The view has no parent widget here, so the fixture deletes it, and does so while the block
    // is still alive.
    ~TextBlock() override { delete view; }

    void click(int styleTag) { block.styleCells()->button(styleTag)->click(); }

    TextHost host;
    KLTextCustomPropertyViewHandler block { &host };
    QWidget *view = nullptr;
};

TEST_F(TextBlock, ShowsTheHostsValuesAndReplacesWhatIsMissing)
{
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty()) << "fontconfig lists no family";
    // The style is a set of bits: 1 | 16 is 17, two bits set, and so the label counts two active
    // styles.
    block.updateViewWithPropeties({ { kFontNameKey, family }, { kFontSizeKey, 36 }, { kTextStyleKey, 1 | 16 } });
    EXPECT_EQ(block.fontPopUp()->currentText(), family);
    EXPECT_EQ(block.fontWeightPopUp()->count(), QFontDatabase::styles(family).size());
    EXPECT_EQ(block.fontSizeSlider()->value(), 36);
    EXPECT_EQ(block.fontSizePopUp()->currentText(), "36");
    EXPECT_EQ(block.fontSizeField()->text(), "36");
    EXPECT_EQ(block.selectedTextStyle(), 1 | 16);
    EXPECT_EQ(block.activeStylesLabel()->text(), "(2 active)");
    EXPECT_EQ(block.alignmentMatrix()->selectedTag(), -1) << "showing defaults selects no alignment";
    EXPECT_TRUE(KLPropertyValues::colour(host.values.value(kTextColorKey))) << "a missing colour is reported";

    // A size between the list's entries; a name that is no family.
    host.told.clear();
    // The size 20 is not among the list's entries, so the list shows no choice. The unknown family
    // is replaced, and the replacement is reported to the host so that both sides name the same
    // font.
    block.updateViewWithPropeties({ { kFontNameKey, "NoSuchFont-Bold" }, { kFontSizeKey, 20 } });
    EXPECT_EQ(block.fontSizePopUp()->currentIndex(), -1);
    EXPECT_TRUE(host.told.contains(kFontNameKey));
    EXPECT_EQ(block.fontPopUp()->currentText(), host.values.value(kFontNameKey).toString());
}

TEST_F(TextBlock, SizesOutsideTheRangeAreRefused)
{
    block.updateViewWithPropeties({ { kFontSizeKey, 24 }, { kTextColorKey, colour({ 0, 0, 0, 1 }) } });
    // A refused size puts the last good one, 24, back into the field and is not reported. The host
    // has no size at all at this point, because the first update only showed the 24.
    block.fontSizeField()->setText("500");
    block.changeFontSizeUsingTextField();
    EXPECT_EQ(block.fontSizeField()->text(), "24");
    EXPECT_FALSE(host.values.contains(kFontSizeKey));
    block.fontSizeField()->setText("100");
    block.changeFontSizeUsingTextField();
    EXPECT_EQ(host.values.value(kFontSizeKey).toLongLong(), 100);
    EXPECT_EQ(block.fontSizeSlider()->value(), 100);
    block.changeFontSizeUsingStepper("288");
    EXPECT_EQ(host.values.value(kFontSizeKey).toLongLong(), 288);
    EXPECT_EQ(block.fontSizeField()->text(), "288");
}

TEST_F(TextBlock, StylesAndTheirSideEffects)
{
    host.values.insert(kTextColorKey, colour({ 1, 0, 0, 1 }));
    // Styles 4 and 8 exclude each other. With 8 set, clicking 4 must leave 4 and not 4 | 8 = 12.
    block.selectCellWithStyle(8);
    click(4);
    EXPECT_EQ(host.values.value(kTextStyleKey).toLongLong(), 4) << "the white outline turns the black one off";
    EXPECT_EQ(KLPropertyValues::colour(host.values.value(kTextStrokeColorKey)), (Color { 1, 1, 1, 1 }));
    // Turning the underline on gives it the current text colour, here red. The second click clears
    // only bit 1, so 5 goes back to 4.
    click(1);
    EXPECT_EQ(KLPropertyValues::colour(host.values.value(kTextUnderLineColorKey)), (Color { 1, 0, 0, 1 }));
    click(1);
    EXPECT_EQ(host.values.value(kTextStyleKey).toLongLong(), 4);
    click(4);
    // The view is never shown, so a plain visibility check would be false in any case; asking
    // relative to the view tells whether the label itself is hidden.
    EXPECT_FALSE(block.activeStylesLabel()->isVisibleTo(view));
}

// A colour picked from the block's palette recolours the decoration lines
// that follow the text colour, and keeps one that has a colour of its own.
TEST_F(TextBlock, AColourPickKeepsADecorationColourOfItsOwn)
{
    host.values.insert(kTextColorKey, colour({ 1, 0, 0, 1 }));
    host.values.insert(kTextUnderLineColorKey, colour({ 1, 0, 0, 1 }));
    host.values.insert(kTextStrikeColorKey, colour({ 0, 1, 0, 1 }));
    auto *blue = view->findChild<QToolButton *>(QStringLiteral("defaultColor2"));
    ASSERT_TRUE(blue);
    ASSERT_EQ(view->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^defaultColor"))).size(), 8);
    blue->click();
    // The colour is built from bytes divided by 255, because the comparison is with a colour whose
    // parts run from 0 to 1.
    const Color picked { 28 / 255.0, 178 / 255.0, 254 / 255.0, 1 };
    EXPECT_EQ(KLPropertyValues::colour(host.values.value(kTextColorKey)), picked);
    EXPECT_EQ(KLPropertyValues::colour(host.values.value(kTextUnderLineColorKey)), picked);
    EXPECT_EQ(KLPropertyValues::colour(host.values.value(kTextStrikeColorKey)), (Color { 0, 1, 0, 1 }));
}

TEST_F(TextBlock, AFamilyMakesItsFirstFaceCurrentAndReportsTheWeightFirst)
{
    const QString family = QFontDatabase::families().value(0);
    block.changeFont(family);
    // The comparison covers order as well as content: the weight must arrive before the name, and
    // nothing else may be told.
    EXPECT_EQ(host.told, (QStringList { kFontWeight, kFontNameKey }));
    EXPECT_EQ(block.fontWeightPopUp()->currentIndex(), 0);
    block.changeAlignment(2);
    block.changeAlignment(2);
    EXPECT_EQ(host.told.count(kFontAlignmentKey), 1) << "an unchanged alignment is not told";
}

// The texts stand inside the canvas.
class TextPanels : public BoundPanelFixture
{
protected:
    // This template hides the base's one of the same name, so the call inside has to name the base
    // class; without that it would call itself without end. The object is moved before it is
    // bound.
    template<typename Panel, typename Object>
    std::shared_ptr<Panel> bindToNew(const QString &panelClass, const QString &actionId, const std::shared_ptr<Object> &object)
    {
        object->moveToLocation({ 150, 150 });
        return BoundPanelFixture::bindToNew<Panel>(panelClass, actionId, object);
    }
};

// The text panel bound to a selected text: the controls change the text
// with undo, and the text's changes show in the panel.
TEST_F(TextPanels, TheTextPanelAndTheSelectedTextFollowEachOther)
{
    auto text = std::make_shared<KLTextObject>();
    const auto panel = bindToNew<KLTextUIPropertiesHandler>("KLTextUIPropertiesHandler", "1009", text);
    ASSERT_TRUE(panel);
    text->textAttributes().setFontSize(30);
    SessionFixture::endPass();
    // The panel already answers with the text's size before its view has been built, so the value
    // does not depend on the controls.
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kFontSizeKey)), 30);
    panel->propertiesView();
    EXPECT_EQ(panel->textPropertyHandler().fontSizeSlider()->value(), 30);

    panel->textPropertyHandler().fontSizeSlider()->setValue(48);
    EXPECT_EQ(text->fontSize(), 48);
    undo();
    EXPECT_EQ(text->fontSize(), 30);

    // The height of the first section's row is kept as the measure for the straight text. It must
    // grow when the radius block appears and return to exactly this number when the block goes.
    const double straight = panel->outlineView()->sections().first()->childAtIndex(0)->height;
    panel->textImageSet()->cellWithTag(KLTextUIPropertiesHandler::kCurvedText)->click();
    EXPECT_EQ(text->textAttributes().textType(), KLTextUIPropertiesHandler::kCurvedText);
    EXPECT_TRUE(panel->isRadiusBlockShown());
    EXPECT_GT(panel->outlineView()->sections().first()->childAtIndex(0)->height, straight);
    panel->horizontalRadiusSlider()->setValue(35);
    EXPECT_EQ(text->textXRadius(), 35);
    EXPECT_EQ(panel->horizontalRadiusField()->text(), "35%");
    panel->textPropertyHandler().selectedColor(Color { 0, 0, 1, 1 }, KLTextCustomPropertyViewHandler::kTextColorButton);
    EXPECT_EQ(text->textAttributes().textColor(), (Color { 0, 0, 1, 1 }));

    // The radius is set on the text and not through the panel, so the field shows it only after
    // the view is updated.
    text->textAttributes().setTextYRadius(20);
    panel->updateView();
    EXPECT_EQ(panel->verticalRadiusField()->text(), "20%");
    panel->changeTextDisplayType(0);
    EXPECT_FALSE(panel->isRadiusBlockShown());
    EXPECT_EQ(panel->outlineView()->sections().first()->childAtIndex(0)->height, straight);
}

TEST_F(TextPanels, TheNumberPanelAndTheSelectedBadgeFollowEachOther)
{
    auto badge = std::make_shared<KLNumberObject>();
    const auto panel = bindToNew<KLNumberPropertiesHandler>("KLNumberPropertiesHandler", "1010", badge);
    ASSERT_TRUE(panel);
    panel->propertiesView();
    ASSERT_EQ(panel->outlineView()->sections().size(), 3);
    EXPECT_TRUE(panel->outlineView()->isItemExpanded(2)) << "the text section is open";

    // The style is changed through the panel and must arrive at the selected badge.
    panel->changeNumberingStyle(2);
    EXPECT_EQ(badge->numberingStyle(), 2);
    // The badge's preset colours; the text colour has a picker of its own.
    const QList<QWidget *> pickers = panel->propertiesView()->findChildren<QWidget *>(QStringLiteral("colorPicker"));
    ASSERT_EQ(pickers.size(), 2);
    pickers.first()->findChild<QToolButton *>(QStringLiteral("defaultColor6"))->click();
    const Color purple { 168 / 255.0, 84 / 255.0, 221 / 255.0, 1 };
    EXPECT_EQ(badge->fillColor(), purple);
    undo();
    EXPECT_NE(badge->fillColor(), purple);

    // The text view's colour reaches the badge; its line colours do not.
    panel->textPropertyHandler().selectedColor(Color { 1, 1, 0, 1 }, KLTextCustomPropertyViewHandler::kTextColorButton);
    EXPECT_EQ(badge->textAttributes().textColor(), (Color { 1, 1, 0, 1 }));
    EXPECT_FALSE(panel->propertiesDict().contains(kTextUnderLineColorKey));

    // A new shape is for the next badge.
    const qint32 shape = badge->shapeType();
    // Picks a shape that differs from the current one, 2 for a badge of shape 0 and 0 for any
    // other, so the call is a real change. The selection is emptied by it, which keeps the old
    // badge from taking the new shape.
    panel->changeNumberType(shape == 0 ? 2 : 0);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_EQ(badge->shapeType(), shape);
    EXPECT_EQ(KLPropertyValues::number(panel->value(kFontSizeKey)), 16);
}

TEST_F(TextPanels, TheCalloutPanelAndTheSelectedCalloutFollowEachOther)
{
    auto callout = std::make_shared<KLCallout>();
    const auto panel = bindToNew<KLCalloutPropertiesHandler>("KLCalloutPropertiesHandler", "2379", callout);
    ASSERT_TRUE(panel);
    panel->propertiesView();

    // The linear gradient is a fill like the others: after No Fill it turns
    // the fill on again.
    panel->changeCalloutStyle(KLCalloutPropertiesHandler::kNoFill);
    EXPECT_EQ(callout->style(), 0);
    // The row's height without a fill is the base for the check that choosing a fill makes the row
    // taller.
    const double noFill = panel->outlineView()->sections().first()->childAtIndex(0)->height;
    panel->changeCalloutStyle(1);
    EXPECT_EQ(callout->fillStyle(), 1);
    EXPECT_EQ(callout->style(), 1);
    EXPECT_GT(panel->outlineView()->sections().first()->childAtIndex(0)->height, noFill);

    SessionFixture::endPass();
    panel->strokeControls()->widthSlider()->setValue(7);
    EXPECT_EQ(callout->strokeWidth(), 7);
    undo();
    EXPECT_NE(callout->strokeWidth(), 7);
    // Zero is a proper width: the panel must show 0 and not fall back to an earlier or default
    // value.
    callout->setStrokeWidth(0);
    EXPECT_EQ(KLPropertyValues::integerNumber(panel->value(kStrokeWidthKey)), 0);
    panel->textPropertyHandler().changeFontSizeUsingStepper("72");
    EXPECT_EQ(callout->fontSize(), 72);
    panel->selectedColor(Color { 1, 0, 1, 1 }, 7);
    EXPECT_EQ(callout->strokeColor(), (Color { 1, 0, 1, 1 })) << "the picker's colour is the outline's";

    // A new type is for the next callout; a picture callout has no text.
    const qint32 type = callout->calloutType();
    panel->changeCallout(type == 0 ? 2 : 0);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_EQ(callout->calloutType(), type);
    // Nothing is selected any more, so the text view is shown or hidden by the panel's own callout
    // type. Going back to type 0 checks that hiding it is not final.
    panel->changeCallout(KLCallout::kBang);
    EXPECT_FALSE(panel->isTextViewShown());
    panel->changeCallout(0);
    EXPECT_TRUE(panel->isTextViewShown());
}

} // namespace
