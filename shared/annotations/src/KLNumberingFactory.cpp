/*
 * Builds badge objects whose outline is read from an SVG resource in the main bundle, chosen by
 * shape type.
 */
#include "shared/annotations/KLNumberingFactory.h"

#include "shared/annotations/KLNumberObject.h"
#include "shared/svg/NSBezierPathSVGExtensions.h"

#include "platform/foundation/Bundle.h"

#include <array>

namespace {

// Indexed by shape type, and the order is not that of the file names: type 0 uses "Numbering02"
// and type 1 "Numbering01".
const std::array<const char *, KLNumberObject::kShapeTypeCount> kNumberingNameTable { "Numbering02", "Numbering01",
                                                                                      "Numbering03" };

} // namespace

QString KLNumberingFactory::artworkName(int type)
{
    if (type < 0 || type >= KLNumberObject::kShapeTypeCount)
        return {};
    return QString::fromLatin1(kNumberingNameTable[std::size_t(type)]);
}

// Never returns null. An unknown type or an unreadable outline gives a badge with its initial body
// and size.
std::shared_ptr<KLNumberObject> KLNumberingFactory::createObject(int type)
{
    auto badge = std::make_shared<KLNumberObject>();
    const QString name = artworkName(type);
    if (name.isEmpty())
        return badge;
    const QString path = platform::Bundle::mainBundle().pathForResource(name, QStringLiteral("svg"));
    if (const std::optional<platform::BezierPath> outline
        = NSBezierPathSVGExtensions::bezierPathWithSVGFile(path, QStringLiteral("Layer_1"))) {
        badge->setBody(*outline);
        badge->setSize(outline->bounds().size());
    }
    return badge;
}
