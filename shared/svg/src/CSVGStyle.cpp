/*
 * Collects the fill, stroke and opacity settings of an element from its style text and its
 * attributes. Both sources end in parseStyleWithName(), which changes one member for each property
 * it knows and leaves the rest alone, so values already in the style, such as those copied from
 * another one, last until they are overwritten. A fill may name a gradient instead of a colour; it
 * is then looked up by identifier in the owner's document, which is why the element is handed down
 * through the parsing calls.
 */
#include "shared/svg/CSVGStyle.h"

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGElement.h"
#include "shared/svg/CSVGGradientElement.h"
#include "shared/svg/CSVGPaintServerGradient.h"
#include "shared/svg/NSColorMoreExtensions.h"

#include "SVGScanner.h"

#include <algorithm>
#include <string_view>

using platform::LineCapStyle;
using platform::LineJoinStyle;
using platform::WindingRule;

namespace {

// Sets target to the value of the keyword, when value is one of them.
template<typename T>
void setKeyword(T &target, QStringView value,
                std::initializer_list<std::pair<QStringView, T>> keywords)
{
    // An unknown keyword matches nothing and leaves target as it was, so a misspelt value keeps
    // the earlier setting.
    for (const auto &[word, meaning] : keywords)
        if (value == word)
            target = meaning;
}

// The presentation properties read from attributes and style declarations.
enum class Property {
    None,
    Fill,
    FillOpacity,
    FillRule,
    Stroke,
    StrokeWidth,
    StrokeOpacity,
    StrokeLineCap,
    StrokeLineJoin,
    StrokeMiterLimit,
    Opacity,
};

// Compared by length first, as most of an element's attributes are no
// property at all.
Property propertyNamed(QStringView name)
{
    static constexpr std::pair<std::u16string_view, Property> kProperties[] = {
        { u"fill", Property::Fill },
        { u"fill-opacity", Property::FillOpacity },
        { u"fill-rule", Property::FillRule },
        { u"stroke", Property::Stroke },
        { u"stroke-width", Property::StrokeWidth },
        { u"stroke-opacity", Property::StrokeOpacity },
        { u"stroke-linecap", Property::StrokeLineCap },
        { u"stroke-linejoin", Property::StrokeLineJoin },
        { u"stroke-miterlimit", Property::StrokeMiterLimit },
        { u"opacity", Property::Opacity },
    };
    // The lengths must agree before the characters are compared, because std::equal() reads
    // word.size() units from name and a shorter name would be overrun.
    for (const auto &[word, property] : kProperties)
        if (size_t(name.size()) == word.size() && std::equal(word.begin(), word.end(), name.utf16()))
            return property;
    return Property::None;
}

} // namespace

CSVGStyle::CSVGStyle() : mFill(NSColorMoreExtensions::colorWithHTMLString(u"black")) {}

// A null style gives the defaults of the constructor above, a black fill among them.
CSVGStyle::CSVGStyle(const CSVGStyle *style) : CSVGStyle(style ? *style : CSVGStyle()) {}

CSVGStyle::~CSVGStyle() = default;

std::shared_ptr<CSVGStyle> CSVGStyle::copy() const
{
    std::shared_ptr<CSVGStyle> style(new CSVGStyle(*this));
    // The new style gets a copy of the paint server in place of the pointer that copying the
    // members gave it.
    if (mPaintServer)
        style->mPaintServer = mPaintServer->copy();
    return style;
}

void CSVGStyle::setFromSVGElement(const CSVGElement &element)
{
    if (const std::optional<QString> style = element.attributeForName(QStringLiteral("style")))
        setFromStyle(*style, element);
    // Attributes take the same path as declarations. The style attribute itself passes through
    // here too, but names no property and so sets nothing.
    for (const XMLAttribute &attribute : element.attributes())
        parseStyleWithName(attribute.qualifiedName, attribute.value, element);
}

QList<std::pair<QStringView, QStringView>> CSVGStyle::declarationsOf(QStringView style)
{
    // The pairs are views into style, so its text must outlive the list.
    QList<std::pair<QStringView, QStringView>> declarations;
    for (const QStringView piece : style.tokenize(QLatin1Char(';'))) {
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        // A piece counts only with exactly one colon. "fill:red; stroke : blue;" gives (fill, red)
        // and (stroke, blue), while the empty piece after the last semicolon has no colon and is
        // dropped, as "a:b:c" would be.
        if (colon >= 0 && piece.indexOf(QLatin1Char(':'), colon + 1) < 0)
            declarations.append({ piece.left(colon).trimmed(), piece.mid(colon + 1).trimmed() });
    }
    return declarations;
}

void CSVGStyle::setFromStyle(QStringView style, const CSVGElement &owner)
{
    for (const auto &[name, value] : declarationsOf(style))
        parseStyleWithName(name, value, owner);
}

void CSVGStyle::parseStyleWithName(QStringView name, QStringView value, const CSVGElement &owner)
{
    // Every property's name starts with one of these letters; the element's
    // other attributes (its geometry, its identifier) end here.
    if (name.isEmpty() || (name.front() != u'f' && name.front() != u'o' && name.front() != u's'))
        return;
    // Parsed on demand, so that values which are keywords or colours are not read as numbers.
    const auto number = [&] { return SVGScanner::leadingFloat(value); };
    // Called for each name that passes the letter test, even one like "font-size" that the switch
    // then ignores; "x" or "width" never gets here.
    noteChange();
    switch (propertyNamed(name)) {
    case Property::Fill:
        parseFillColor(value, owner);
        break;
    case Property::FillOpacity:
        mFillOpacity = number();
        break;
    case Property::FillRule:
        setKeyword(mFillRule, value, { { u"nonzero", WindingRule::NonZero }, { u"evenodd", WindingRule::EvenOdd } });
        break;
    case Property::Stroke:
        // A value such as "none" yields no colour, which takes away a stroke set earlier.
        mStroke = NSColorMoreExtensions::colorWithSVGString(value);
        break;
    case Property::StrokeWidth:
        mStrokeWidth = number();
        break;
    case Property::StrokeOpacity:
        mStrokeOpacity = number();
        break;
    case Property::StrokeLineCap:
        setKeyword(mStrokeLineCap, value,
                   { { u"butt", LineCapStyle::Butt }, { u"round", LineCapStyle::Round }, { u"square", LineCapStyle::Square } });
        break;
    case Property::StrokeLineJoin:
        setKeyword(mStrokeLineJoin, value,
                   { { u"miter", LineJoinStyle::Miter }, { u"round", LineJoinStyle::Round }, { u"bevel", LineJoinStyle::Bevel } });
        break;
    case Property::StrokeMiterLimit:
        mStrokeMiterLimit = number();
        break;
    case Property::Opacity:
        mOpacity = number();
        break;
    case Property::None:
        break;
    }
}

void CSVGStyle::parseFillColor(QStringView value, const CSVGElement &owner)
{
    noteChange();
    SVGScanner scanner(value);
    // Anything not starting with "url" is a plain colour. Malformed rgb() text throws an SVGError
    // from here, which ends the parsing of the whole element.
    if (!scanner.scanString(u"url")) {
        mFill = NSColorMoreExtensions::colorWithSVGString(value);
        return;
    }
    QString reference;
    CSVGDocument *document = owner.document();
    // A reference that is not of the form "(#identifier)", or an owner without a document, leaves
    // the fill as it was.
    if (!scanner.scanStringWithinParentheses(&reference) || !reference.startsWith(u'#') || !document)
        return;
    // "url(#g1)" looks up "g1". The cast gives null both for an unknown identifier and for an
    // element that is no gradient, and the fill then stays unchanged.
    if (auto *gradient = dynamic_cast<CSVGGradientElement *>(document->elementWithId(reference.mid(1)))) {
        mPaintServer = gradient->paintServer();
        mUsePaintServer = true;
    }
}
