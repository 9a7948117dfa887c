/*
 * Checks how an element's style is put together from initial values, an inherited parent style,
 * presentation attributes and the style attribute, and when a gradient takes the place of a plain
 * colour. Most tests parse a small SVG and go through styleOf, which styles the ancestors from the
 * outermost down and hands each result to the next element. That order matters because an element
 * keeps the first style it makes, whatever parent is passed in later.
 */
#include "SVGTestSupport.h"

#include "shared/svg/CSVGPaintServer.h"
#include "shared/svg/CSVGStyle.h"

#include <gtest/gtest.h>

using platform::LineCapStyle;
using platform::LineJoinStyle;
using platform::WindingRule;
using svgtest::parse;

namespace {

// The style an element of the document has when its ancestors' styles are
// made first, as rendering makes them.
std::shared_ptr<CSVGStyle> styleOf(CSVGDocument &document, const QString &identifier)
{
    // Collected from the element up to the root, with each ancestor put in front, so the loop
    // below meets the root first. An unknown identifier leaves the chain empty and the result
    // null.
    std::vector<CSVGElement *> chain;
    for (XMLNode *node = document.elementWithId(identifier); node && node->kind() == XMLNodeKind::Element;
         node = node->parent())
        chain.insert(chain.begin(), static_cast<CSVGElement *>(node));
    // The outermost element gets a null parent. In the loop, the parent's style stays alive during
    // the call because the pointer is reassigned only after the call returns.
    std::shared_ptr<CSVGStyle> style;
    for (CSVGElement *element : chain)
        style = element->styleWithStyle(style.get());
    return style;
}

} // namespace

TEST(CSVGStyle, StartsFromTheInitialValues)
{
    const CSVGStyle style;
    EXPECT_EQ(style.fill(), QColor(Qt::black));
    EXPECT_FALSE(style.stroke());
    EXPECT_EQ(style.strokeWidth(), 1.0);
    EXPECT_EQ(style.strokeMiterLimit(), 4.0);
    EXPECT_EQ(style.strokeLineCap(), LineCapStyle::Butt);
    EXPECT_EQ(style.strokeLineJoin(), LineJoinStyle::Miter);
    EXPECT_EQ(style.fillRule(), WindingRule::NonZero);
    EXPECT_EQ(style.opacity(), 1.0);
    EXPECT_FALSE(style.shouldUsePaintServer());
}

TEST(CSVGStyle, AttributesOfTheirOwnWinOverTheStyleAttribute)
{
    // The width of 3 proves that the style attribute is read, so the blue fill comes from
    // precedence. The stray spaces, the entry without a colon and the one with two colons must not
    // stop the parsing.
    const auto document = parse(R"svg(<svg><rect id="r" fill="blue" style="fill: red ; stroke-width:3;nonsense; a:b:c"/></svg>)svg");
    const auto style = styleOf(*document, "r");
    EXPECT_EQ(style->fill(), QColor(Qt::blue));
    EXPECT_EQ(style->strokeWidth(), 3.0);
}

TEST(CSVGStyle, ReadsEachPropertyAndIgnoresWhatItDoesNotKnow)
{
    const auto document = parse(R"svg(<svg><rect id="r" fill-opacity="50%" fill-rule="evenodd" stroke="#f00"
        stroke-width="2px" stroke-opacity=".25" stroke-linecap="round" stroke-linejoin="bevel"
        stroke-miterlimit="7" opacity="0.5" stroke-dasharray="1 2"/>
        <rect id="s" stroke-linecap="Round" fill-rule="EvenOdd" stroke-linejoin="square"/></svg>)svg");
    const auto style = styleOf(*document, "r");
    // A percentage keeps its number: "50%" reads as 50, not 0.5.
    EXPECT_EQ(style->fillOpacity(), 50.0);
    EXPECT_EQ(style->fillRule(), WindingRule::EvenOdd);
    EXPECT_EQ(style->stroke(), QColor(Qt::red));
    EXPECT_EQ(style->strokeWidth(), 2.0);
    EXPECT_EQ(style->strokeOpacity(), 0.25);
    EXPECT_EQ(style->strokeLineCap(), LineCapStyle::Round);
    EXPECT_EQ(style->strokeLineJoin(), LineJoinStyle::Bevel);
    EXPECT_EQ(style->strokeMiterLimit(), 7.0);
    EXPECT_EQ(style->opacity(), 0.5);
    // Keywords are case-sensitive; unknown ones change nothing.
    const auto other = styleOf(*document, "s");
    EXPECT_EQ(other->strokeLineCap(), LineCapStyle::Butt);
    EXPECT_EQ(other->fillRule(), WindingRule::NonZero);
    EXPECT_EQ(other->strokeLineJoin(), LineJoinStyle::Miter);
}

TEST(CSVGStyle, InheritsEveryPropertyAndReplacesOpacity)
{
    const auto document = parse(R"svg(<svg><g opacity="0.5" stroke="blue" fill="none">
        <path id="own" opacity="0.8"/><path id="inherited"/><path id="filled" fill="red"/></g></svg>)svg");
    // The path's 0.8 takes the place of the group's 0.5; multiplied, the two would give 0.4.
    EXPECT_FLOAT_EQ(styleOf(*document, "own")->opacity(), 0.8f);
    const auto inherited = styleOf(*document, "inherited");
    EXPECT_EQ(inherited->opacity(), 0.5);
    EXPECT_EQ(inherited->stroke(), QColor(Qt::blue));
    EXPECT_FALSE(inherited->fill());
    EXPECT_EQ(styleOf(*document, "filled")->fill(), QColor(Qt::red));
}

TEST(CSVGStyle, IsMadeOnceAndKeptWhateverParentComesLater)
{
    const auto document = parse(R"svg(<svg><rect id="r"/></svg>)svg");
    CSVGElement *rect = document->elementWithId("r");
    CSVGStyle red;
    red.setFill(QColor(Qt::red));
    const auto first = rect->styleWithStyle(&red);
    CSVGStyle blue;
    blue.setFill(QColor(Qt::blue));
    // The same object comes back and its fill stays red, so the second parent has no effect.
    EXPECT_EQ(rect->styleWithStyle(&blue), first);
    EXPECT_EQ(first->fill(), QColor(Qt::red));
}

TEST(CSVGStyle, AGradientFillStaysForDescendantsThatSetAColour)
{
    const auto document = parse(R"svg(<svg><defs><linearGradient id="g"/></defs>
        <g fill="url(#g)"><rect id="none" fill="none"/></g>
        <rect id="missing" fill="url(#nothing)"/><rect id="notGradient" fill="url(#none)"/>
        <rect id="noHash" fill="url(g)"/></svg>)svg");
    // fill="none" clears the colour but leaves the gradient inherited from the group in place.
    const auto none = styleOf(*document, "none");
    EXPECT_TRUE(none->shouldUsePaintServer());
    EXPECT_TRUE(none->paintServer());
    EXPECT_FALSE(none->fill());
    // The references fail in three ways: no such id, an id that belongs to a rect, and a url
    // without '#'. Each leaves the initial black fill.
    for (const char *identifier : { "missing", "notGradient", "noHash" }) {
        SCOPED_TRACE(identifier);
        const auto style = styleOf(*document, identifier);
        EXPECT_FALSE(style->shouldUsePaintServer());
        EXPECT_EQ(style->fill(), QColor(Qt::black));
    }
}

TEST(CSVGStyle, ACopyHasItsOwnPaintServer)
{
    const auto document = parse(R"svg(<svg><linearGradient id="g"/><rect id="r" fill="url(#g)"/></svg>)svg");
    const auto style = styleOf(*document, "r");
    // Constructing from a style shares its paint server, while copy() makes a separate one of the
    // same type.
    const CSVGStyle shared(style.get());
    EXPECT_EQ(shared.paintServer(), style->paintServer());
    const auto copy = style->copy();
    EXPECT_TRUE(copy->shouldUsePaintServer());
    EXPECT_NE(copy->paintServer(), style->paintServer());
    EXPECT_EQ(copy->paintServer()->type(), 1);
}
