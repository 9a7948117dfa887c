/*
 * Reads the transform attribute of an element into an affine transform. The text is taken item by
 * item: a keyword, then its arguments in parentheses, which are split into numbers and turned into
 * one transform each. These are combined in written order with the transform the caller passes in,
 * which is not reset first. Unknown words and wrong argument counts are passed over, whereas a
 * keyword without readable parentheses throws.
 */
#include "shared/svg/NSAffineTransformSVGExtensions.h"

#include "shared/svg/NSStringMoreExtensions.h"
#include "shared/svg/SVGError.h"
#include "shared/svg/XMLElement.h"

#include "SVGScanner.h"

#include "shared/geometry/AffineTransformExtensions.h"

#include <QList>

#include <optional>

using platform::AffineTransform;

namespace {

enum class Item { Translate,
                  Scale,
                  Rotate,
                  SkewX,
                  SkewY,
                  Matrix };

std::optional<Item> scanKeyword(SVGScanner &scanner)
{
    static const std::initializer_list<std::pair<QStringView, Item>> keywords {
        { u"translate", Item::Translate },
        { u"scale", Item::Scale },
        { u"rotate", Item::Rotate },
        { u"skewX", Item::SkewX },
        { u"skewY", Item::SkewY },
        { u"matrix", Item::Matrix },
    };
    for (const auto &[word, item] : keywords)
        if (scanner.scanString(word))
            return item;
    return std::nullopt;
}

QList<double> numbersOf(const QString &text)
{
    QList<double> numbers;
    // Empty text gives an empty list, which no item accepts, so "scale()" has no effect.
    for (const QString &token : NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(text))
        numbers.append(SVGScanner::leadingFloat(token));
    return numbers;
}

// The transform of one item, or none when its count of numbers does not fit.
std::optional<AffineTransform> itemTransform(Item item, const QList<double> &n)
{
    AffineTransform t;
    switch (item) {
    case Item::Translate:
        if (n.size() != 1 && n.size() != 2)
            return std::nullopt;
        // A missing second number means no vertical shift, while for a scale below it repeats the
        // first: "scale(2)" doubles both axes.
        return AffineTransform::translation(n[0], n.size() == 2 ? n[1] : 0.0);
    case Item::Scale:
        if (n.size() != 1 && n.size() != 2)
            return std::nullopt;
        return AffineTransform::scaling(n[0], n.size() == 2 ? n[1] : n[0]);
    case Item::Rotate:
        if (n.size() == 1) {
            t.rotateByDegrees(n[0]);
            return t;
        }
        if (n.size() != 3)
            return std::nullopt;
        // Each call acts on points before the ones already made, so the steps are written in
        // reverse: a point is moved by minus the centre, rotated and moved back. With "rotate(90,
        // 5, 5)" the point (5, 5) stays where it is.
        t.translate(n[1], n[2]);
        t.rotateByDegrees(n[0]);
        t.translate(-n[1], -n[2]);
        return t;
    case Item::SkewX:
    case Item::SkewY:
        if (n.size() != 1)
            return std::nullopt;
        if (item == Item::SkewX)
            geometry::skewX(t, n[0]);
        else
            geometry::skewY(t, n[0]);
        return t;
    case Item::Matrix:
        if (n.size() != 6)
            return std::nullopt;
        return AffineTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
    }
    return std::nullopt;
}

} // namespace

void NSAffineTransformSVGExtensions::setFromSVGElement(AffineTransform &transform,
                                                       const XMLElement &element)
{
    if (const std::optional<QString> text = element.attributeForName(QStringLiteral("transform")))
        setFromSVGTransformAttribute(transform, *text);
}

void NSAffineTransformSVGExtensions::setFromSVGTransformAttribute(AffineTransform &transform,
                                                                  QStringView text)
{
    SVGScanner scanner(text);
    while (!scanner.atEnd()) {
        const std::optional<Item> item = scanKeyword(scanner);
        if (!item) {
            // skipItem() has to move the scanner forward, or unknown text would keep this loop
            // from ending.
            scanner.skipItem();
            continue;
        }
        QString arguments;
        if (!scanner.scanStringWithinParentheses(&arguments))
            throw SVGError(kSVGTransformStringMalformed);
        // Neither result is checked, so a comma between items is optional.
        scanner.scanCharacter(QLatin1Char(')'));
        scanner.scanCharacter(QLatin1Char(','));
        if (const std::optional<AffineTransform> t = itemTransform(*item, numbersOf(arguments)))
            transform.prependTransform(*t);
    }
}
