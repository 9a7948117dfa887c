#pragma once

#include <QString>

#include <memory>

class KLNumberObject;

// The badges' artwork: one SVG file per shape type in the program's bundle
// ("Numbering02" square, "Numbering01" circular, "Numbering03" pointer),
// whose element "Layer_1" is the badge's outline in the file's coordinates.
class KLNumberingFactory
{
public:
    // Empty for a type outside 0 to 2.
    static QString artworkName(int type);
    // A new badge with the type's outline as body and its size; missing
    // artwork, or a type outside 0 to 2, gives one without a body.
    static std::shared_ptr<KLNumberObject> createObject(int type);
};
