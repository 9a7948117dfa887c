#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QStringView>

class XMLElement;

// The "transform" attribute of artwork elements.
class NSAffineTransformSVGExtensions
{
public:
    NSAffineTransformSVGExtensions() = delete;

    // Applies the element's "transform" attribute when it has one.
    static void setFromSVGElement(platform::AffineTransform &transform, const XMLElement &element);

    // Applies a transform list: translate(tx [ty]), scale(sx [sy]),
    // rotate(a [cx cy]) in degrees, skewX(a), skewY(a), matrix(a b c d e f),
    // keywords in any case, numbers separated by white space or ",", items by
    // white space, "," or nothing at all. As in SVG, the item written last
    // applies first to the element's coordinates, and the list applies before
    // what transform did already. Items with a count of numbers they cannot
    // use are ignored, unknown text is passed over. Throws SVGError
    // ("Transform string malformed.") for a keyword without a parenthesized
    // text that is not empty.
    static void setFromSVGTransformAttribute(platform::AffineTransform &transform,
                                             QStringView text);
};
