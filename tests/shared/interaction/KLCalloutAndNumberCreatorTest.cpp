// The callout tools (drawn, then their text typed at once) and the number
// tool (badges carrying the document's next value).
#include "TextEditingTestSupport.h"

#include "shared/interaction/KLCalloutCreator.h"
#include "shared/interaction/KLNumberToolCreator.h"
#include "shared/interaction/KLTextEditor.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLNumberObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// Shared by the panel and activateCallouts, so both read and write the same property.
const QString kCalloutKey = QStringLiteral("kCalloutKey");

// The callout panel keeps the preset style under its own key.
class CalloutPanel : public TestPanel
{
public:
    using TestPanel::TestPanel;
    // Writes over the entry activateCallouts fills, so a kind set through the panel replaces the
    // preset instead of standing beside it under another key.
    void setShapeType(qint64 type) override { properties.insert(kCalloutKey, type); }
};

// Builds the tool by hand because the panel must be a CalloutPanel. The panel starts with the
// given kind and is returned for callers that want to look at it.
std::shared_ptr<CalloutPanel> activateCallouts(SessionFixture &fixture, const std::shared_ptr<KLBaseEventHandler> &creator,
                                               qint64 type)
{
    QVariantMap properties { { kCalloutKey, type }, { QStringLiteral("kToolActionId"), QStringLiteral("3006") } };
    auto panel = std::make_shared<CalloutPanel>(properties);
    fixture.session->activateTool(std::make_shared<KLAnnotationTool>(QStringLiteral("3006"), creator, panel));
    return panel;
}

TEST(CalloutCreator, ADragAddsACalloutWhoseTextIsTypedAtOnce)
{
    TextSession session;
    SessionFixture &fixture = session.fixture;
    activateCallouts(fixture, std::make_shared<KLCalloutCreator>(), 0);
    fixture.drag({ 100, 100 }, { 300, 180 });
    const auto callout = lastAdded<KLCallout>(fixture);
    ASSERT_TRUE(callout);
    // The drag from (100, 100) to (300, 180) spans 200 by 80, and the location is its centre, (100
    // + 300) / 2 = 200 and (100 + 180) / 2 = 140.
    EXPECT_EQ(callout->size(), QSizeF(200, 80));
    EXPECT_EQ(callout->location(), QPointF(200, 140));
    ASSERT_TRUE(session.view->shown);
    // The box knows its source as a KLTextEditing, so the callout is cast to that interface before
    // the pointers are compared.
    EXPECT_EQ(session.view->box.dataSource, dynamic_cast<KLTextEditing *>(callout.get()));
    session.view->type(QStringLiteral("Look here"));
    // A click well away from the callout, which reaches to x = 300 and y = 180, ends the typing;
    // the text is kept and the text editor is no longer the current handler.
    fixture.click({ 700, 600 });
    EXPECT_EQ(callout->text(), QStringLiteral("Look here"));
    EXPECT_FALSE(std::dynamic_pointer_cast<KLTextEditor>(fixture.current()));

    // Adding and typing are undone as one.
    SessionFixture::endPass();
    fixture.undo->undo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

TEST(CalloutCreator, ClicksPicturesShiftAndPresets)
{
    // One drag from (100, 100) to the point in "to", and what it must leave: whether a callout was
    // added, whether its text box opened, and its kind and size. For a case that adds none, the
    // kind and size are not looked at.
    struct Case
    {
        const char *name;
        std::shared_ptr<KLBaseEventHandler> creator;
        qint64 panelType;
        QPointF to;
        quint64 flags;
        bool added;
        bool editsText;
        qint32 type;
        QSizeF size;
    };
    // With Shift the drag to (0, 70) moves by -100 and -30; the shorter side, 30, is used for both
    // and the signs stay, so the size is (-30, -30). The rectangular and circular tools start from
    // a panel preset of 4 yet give kinds 0 and 1: the tool's own kind wins over the preset.
    const Case cases[] = {
        { "a click adds none", std::make_shared<KLCalloutCreator>(), 0, { 100, 100 }, 0, false, false, 0, {} },
        { "a bang is added without a box", std::make_shared<KLCalloutCreator>(), KLCallout::kBang, { 200, 160 }, 0, true, false, KLCallout::kBang, { 100, 60 } },
        { "shift makes it square the drag's way", std::make_shared<KLCalloutCreator>(), 0, { 0, 70 }, kShift, true, true, 0, { -30, -30 } },
        { "the rectangular tool", std::make_shared<KLRectangularCalloutCreator>(), 4, { 200, 160 }, 0, true, true, 0, { 100, 60 } },
        { "the circular tool", std::make_shared<KLCircularCalloutCreator>(), 4, { 200, 160 }, 0, true, true, 1, { 100, 60 } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A new session for each case keeps the recorder's count and the container from carrying
        // over; the count of 1 below relies on it.
        TextSession session;
        SessionFixture &fixture = session.fixture;
        activateCallouts(fixture, test.creator, test.panelType);
        fixture.drag({ 100, 100 }, test.to, test.flags);
        const auto callout = lastAdded<KLCallout>(fixture);
        EXPECT_EQ(bool(callout), test.added);
        EXPECT_EQ(session.view->shown, test.editsText);
        // The kind and size can't be read from a null callout, so the case ends here once the
        // empty creation has been reported.
        if (!callout) {
            EXPECT_EQ(fixture.recorder->count(QStringLiteral("didCreateDummyObject")), 1);
            continue;
        }
        EXPECT_EQ(callout->calloutType(), test.type);
        EXPECT_EQ(callout->size(), test.size);
    }
}

TEST(NumberTool, ClicksPlaceBadgesCountingPerShapeAndDragsSizeThem)
{
    TextSession session;
    SessionFixture &fixture = session.fixture;
    QVariantMap square { { QStringLiteral("kShapeTypeKey"), 0 }, { QStringLiteral("kNumberingStyle"), 0 } };
    fixture.activate(std::make_shared<KLNumberToolCreator>(), square, QStringLiteral("3008"));
    QStringList texts;
    // Badges go to x = 100, 200 and 300, with a fresh creator for each one. The values still run
    // 1, 2, 3, so the count does not live in the creator.
    for (int step = 0; step < 3; ++step) {
        fixture.click({ 100.0 + 100 * step, 100 });
        const auto badge = lastAdded<KLNumberObject>(fixture);
        ASSERT_TRUE(badge);
        texts.append(badge->text());
        EXPECT_EQ(badge->location(), QPointF(100.0 + 100 * step, 100));
        // Leaves the number tool before it is activated again, so that the next click meets a
        // newly started creator and not the badge just placed.
        fixture.selectTool();
        fixture.activate(std::make_shared<KLNumberToolCreator>(), square, QStringLiteral("3008"));
    }
    EXPECT_EQ(texts, (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));
    // Unlike a callout, a badge gets its text from the count and opens no text box.
    EXPECT_FALSE(session.view->shown);

    // Another shape counts on its own; a drag of 15 points or more each way
    // gives the badge the dragged size.
    QVariantMap circle = square;
    circle.insert(QStringLiteral("kShapeTypeKey"), 1);
    fixture.activate(std::make_shared<KLNumberToolCreator>(), circle, QStringLiteral("3008"));
    fixture.drag({ 400, 400 }, { 460, 440 });
    const auto badge = lastAdded<KLNumberObject>(fixture);
    ASSERT_TRUE(badge);
    // Three badges of shape 0 are already in the document, yet the first of shape 1 reads "1" and
    // not "4".
    EXPECT_EQ(badge->text(), QStringLiteral("1"));
    EXPECT_EQ(badge->size(), QSizeF(60, 40));
    // The middle of the dragged box: (400 + 460) / 2 = 430 and (400 + 440) / 2 = 420.
    EXPECT_EQ(badge->location(), QPointF(430, 420));
}

} // namespace
