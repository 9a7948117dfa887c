#pragma once

#include <QString>

#include <memory>

class KLCallout;

// The one source of callout artwork: the SVG file of each type, in the
// program's bundle ("Rectangular", "Circular", "DottedCloud",
// "DottedCircular", "Cloud", "SharpEdged", "Bang", "Pow").
//
// A path-style file holds the element "body" (the outline, whose centre is
// the tail's pivot), "tail" (drawn pointing at the default tip), optionally
// "tailtip" (an element whose centre is the default tip; without it the tip
// is below the pivot on the artwork's bottom edge) and "glossy_body" (the
// gloss laid over the body). Body and tail are moved so that their bounds
// start at the origin. A picture-style file is drawn whole.
class KLCalloutFactory
{
public:
    // The artwork file's name of a type; empty for a type outside 0 to 7.
    static QString artworkName(int type);
    // A new callout carrying the type's artwork. Missing or unreadable
    // artwork, or a type outside 0 to 7, gives one without any.
    static std::shared_ptr<KLCallout> createCallout(int type);
};
