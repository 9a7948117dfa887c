/*
 * Parses small SVG texts and checks the resulting element tree: which class an element name
 * yields, how identifiers are looked up, how root sizes and view boxes are read, and when a change
 * is posted. Elements read their numbers from attribute text, and unreadable text ends differently
 * by attribute: a bad length falls back to a default, while a bad view box throws SVGError.
 * Lookups return plain CSVGElement pointers, which a test casts to the class belonging to the
 * element's name.
 */
#include "SVGTestSupport.h"

#include "shared/svg/CSVGCircleElement.h"
#include "shared/svg/CSVGDefsElement.h"
#include "shared/svg/CSVGEllipseElement.h"
#include "shared/svg/CSVGGroupElement.h"
#include "shared/svg/CSVGLineElement.h"
#include "shared/svg/CSVGLinearGradientElement.h"
#include "shared/svg/CSVGPathElement.h"
#include "shared/svg/CSVGPolygonElement.h"
#include "shared/svg/CSVGPolylineElement.h"
#include "shared/svg/CSVGRadialGradientElement.h"
#include "shared/svg/CSVGRectElement.h"
#include "shared/svg/CSVGRootElement.h"
#include "shared/svg/CSVGStopElement.h"
#include "shared/svg/CSVGTextElement.h"
#include "shared/svg/CSVGUseElement.h"
#include "shared/svg/SVGError.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

using svgtest::parse;

TEST(CSVGDocument, EveryElementNameHasItsRegisteredClass)
{
    // typeid on the dereferenced pointer compares the exact dynamic type, so a class merely
    // derived from the expected one fails, where a dynamic_cast would accept it.
    const std::vector<std::pair<QString, std::function<bool(const CSVGElement *)>>> table {
        { "svg", [](auto *e) { return typeid(*e) == typeid(CSVGRootElement); } },
        { "g", [](auto *e) { return typeid(*e) == typeid(CSVGGroupElement); } },
        { "rect", [](auto *e) { return typeid(*e) == typeid(CSVGRectElement); } },
        { "circle", [](auto *e) { return typeid(*e) == typeid(CSVGCircleElement); } },
        { "line", [](auto *e) { return typeid(*e) == typeid(CSVGLineElement); } },
        { "polyline", [](auto *e) { return typeid(*e) == typeid(CSVGPolylineElement); } },
        { "polygon", [](auto *e) { return typeid(*e) == typeid(CSVGPolygonElement); } },
        { "path", [](auto *e) { return typeid(*e) == typeid(CSVGPathElement); } },
        { "ellipse", [](auto *e) { return typeid(*e) == typeid(CSVGEllipseElement); } },
        { "text", [](auto *e) { return typeid(*e) == typeid(CSVGTextElement); } },
        { "defs", [](auto *e) { return typeid(*e) == typeid(CSVGDefsElement); } },
        { "use", [](auto *e) { return typeid(*e) == typeid(CSVGUseElement); } },
        { "linearGradient", [](auto *e) { return typeid(*e) == typeid(CSVGLinearGradientElement); } },
        { "radialGradient", [](auto *e) { return typeid(*e) == typeid(CSVGRadialGradientElement); } },
        { "stop", [](auto *e) { return typeid(*e) == typeid(CSVGStopElement); } },
    };
    QStringList names;
    for (const auto &[name, isOfItsClass] : table) {
        SCOPED_TRACE(name.toStdString());
        names.append(name);
        const std::shared_ptr<CSVGElement> element = CSVGElement::elementWithName(name, {});
        EXPECT_TRUE(isOfItsClass(element.get()));
        EXPECT_EQ(element->name(), name);
        EXPECT_TRUE(element->active());
    }
    // Comparing the whole sorted list also catches a name that is registered but has no row in the
    // table. A new element class therefore needs a row here.
    names.sort();
    EXPECT_EQ(platform::ClassRegistry<CSVGElement>::shared().registeredNames(), names);
}

TEST(CSVGDocument, OtherNamesArePlainElementsThatDrawNothing)
{
    // "G" is not "g": it stays plain and its children are not drawn.
    const QImage image = svgtest::render(R"svg(<svg width="10" height="10">
        <G><rect width="10" height="10"/></G><title>t</title><symbol><rect width="10" height="10"/></symbol></svg>)svg");
    EXPECT_EQ(svgtest::inkBounds(image), QRect());
    const auto document = parse(R"svg(<svg><G id="g"/></svg>)svg");
    const auto *group = document->elementWithId("g");
    ASSERT_TRUE(group);
    // The exact base class is expected, so "G" must not have become a CSVGGroupElement.
    EXPECT_EQ(typeid(*group), typeid(CSVGElement));
}

TEST(CSVGDocument, LooksUpIdentifiersInDocumentOrderAndCachesThem)
{
    const auto document = parse(R"svg(<svg><g><rect id="a" x="1"/></g><rect id="a" x="2"/><circle id="c"/></svg>)svg");
    // Two elements share the identifier "a". The one with x 1 is nested deeper but comes first in
    // the text, so a search level by level would wrongly return x 2.
    CSVGElement *first = document->elementWithId("a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->attributeForName("x"), QStringLiteral("1"));
    EXPECT_EQ(document->elementWithId("a"), first);
    EXPECT_FALSE(document->elementWithId("missing"));

    // An element that moved into another document is looked up again.
    const auto other = parse("<svg/>");
    // The first child is the <g> holding the first "a". The shared pointer keeps it alive while it
    // changes parents.
    std::shared_ptr<XMLNode> group = document->rootElement()->children().front();
    other->rootElement()->addChild(group);
    // The earlier lookups already answered with the moved element. That answer must be dropped
    // now, leaving the rect with x 2.
    CSVGElement *second = document->elementWithId("a");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->attributeForName("x"), QStringLiteral("2"));
    EXPECT_EQ(other->elementWithId("a"), first);
}

TEST(CSVGRootElement, SizeComesFromWidthAndHeightInUnits)
{
    struct Case
    {
        QByteArray root;
        QSizeF size;
    };
    // An inch is 96 units and a point 96/72, so 2in gives 192 and 12pt gives 16. A percentage is
    // read as its bare number, 50. Missing, unreadable or zero lengths become 640 × 480, side by
    // side independently, but a negative one is kept.
    const Case cases[] = {
        { "<svg/>", { 640, 480 } },
        { R"svg(<svg width="2in" height="12pt"/>)svg", { 192, 16 } },
        { R"svg(<svg width="50%" height="0"/>)svg", { 50, 480 } },
        { R"svg(<svg width="wide" height="-3"/>)svg", { 640, -3 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.root.toStdString());
        EXPECT_EQ(parse(c.root)->rootSVGElement()->size(), c.size);
    }
    // 10 mm is 10 × 96 / 25.4, about 37.795276.
    EXPECT_NEAR(parse(R"svg(<svg width="10mm"/>)svg")->rootSVGElement()->size().width(), 37.7952761, 1e-6);
}

TEST(CSVGRootElement, ViewBoxReadsFourNumbersSeparatedByBlanksOrCommas)
{
    struct Case
    {
        QByteArray root;
        QRectF viewBox;
    };
    // A box of zero size takes the root's width and height but keeps its own origin: "4 4 0 0" on
    // a 30 × 20 root reads (4, 4, 30, 20). Without the attribute the origin is (0, 0).
    const Case cases[] = {
        { R"svg(<svg viewBox="0 0 100 50"/>)svg", { 0, 0, 100, 50 } },
        { R"svg(<svg viewBox="0,0,100,50"/>)svg", { 0, 0, 100, 50 } },
        { R"svg(<svg viewBox=" 5, 6 100 ,50 "/>)svg", { 5, 6, 100, 50 } },
        { R"svg(<svg width="30" height="20" viewBox="0 0 0 0"/>)svg", { 0, 0, 30, 20 } },
        { R"svg(<svg width="30" height="20" viewBox="4 4 0 0"/>)svg", { 4, 4, 30, 20 } },
        { R"svg(<svg width="30" height="20"/>)svg", { 0, 0, 30, 20 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.root.toStdString());
        EXPECT_EQ(parse(c.root)->rootSVGElement()->viewBox(), c.viewBox);
    }
    // An empty viewBox is an error, unlike an absent one, and so are too few numbers or a word
    // among them.
    for (const QByteArray root : { R"svg(<svg viewBox="0 0 100"/>)svg", R"svg(<svg viewBox=""/>)svg",
                                   R"svg(<svg viewBox="0 0 wide 10"/>)svg" }) {
        SCOPED_TRACE(root.toStdString());
        try {
            parse(root)->rootSVGElement()->viewBox();
            // Reached only when viewBox() returned without throwing. The failure is not fatal, so
            // the remaining texts are still tried.
            ADD_FAILURE() << "no error";
        } catch (const SVGError &error) {
            EXPECT_EQ(error.message(), kSVGCouldNotReadViewBox);
        }
    }
}

TEST(CSVGRectElement, KeepsTheRectangleItFirstRead)
{
    const auto document = parse(R"svg(<svg><rect id="r" x="1.5px" y="2" width="3" height="four"/></svg>)svg");
    // The cast is unchecked and relies on "rect" yielding a CSVGRectElement.
    auto *rect = static_cast<CSVGRectElement *>(document->elementWithId("r"));
    // The unit suffix px leaves 1.5 as it is, and the unreadable height "four" counts as 0.
    EXPECT_EQ(rect->rect(), QRectF(1.5, 2, 3, 0));
    rect->setAttribute("x", "20");
    EXPECT_EQ(rect->rect(), QRectF(1.5, 2, 3, 0));
}

TEST(CSVGElement, PostsWhenItsActivityChanges)
{
    const auto document = parse(R"svg(<svg><rect id="r"/></svg>)svg");
    CSVGElement *rect = document->elementWithId("r");
    int posts = 0;
    // Only posts about this document are counted. The callback refers to posts, which is declared
    // before the token and so outlives it.
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        CSVGDocumentDidChangeNotification, document.get(), [&](const platform::Notification &) { ++posts; });
    // Elements start out active, so this changes nothing and must not post.
    rect->setActive(true);
    EXPECT_EQ(posts, 0);
    rect->setActive(false);
    // The count is read straight after the change, so the post has to arrive before setActive()
    // returns.
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(rect->active());
}
