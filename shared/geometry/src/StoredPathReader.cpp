/*
 * Rebuilds a path from stored elements handed over one at a time. start() gives the expected
 * count, and addElement() answers nothing until that many have been read, then hands out the path.
 */
#include "shared/geometry/StoredPathReader.h"

#include "shared/geometry/BezierPathConvertor.h"

#include "PathElements.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"

namespace geometry {

void StoredPathReader::start(const QString &countText)
{
    mCount = platform::integerValue(countText);
    mStarted = true;
}

std::optional<platform::BezierPath> StoredPathReader::addElement(const platform::XmlAttributes &element)
{
    const std::optional<qint64> type = storedElementType(element.value(kElementType).value_or(QString()));
    // The range is checked on the 64-bit value before the cast, so no invalid element type reaches
    // appendElement().
    if (type && *type >= int(platform::PathElement::MoveTo) && *type <= int(platform::PathElement::ClosePath)) {
        const auto point = [&element](const QString &key) {
            return platform::geom::pointFromString(element.value(key).value_or(QString()));
        };
        appendElement(mPath, platform::PathElement(*type), { point(kPoint1), point(kPoint2), point(kPoint3) });
    }
    // Skipped elements count too: with a count of 3 and an unreadable second element, the third
    // call returns a path of two elements.
    if (++mRead != mCount)
        return std::nullopt;
    // The path is moved out before the reader is reset, as the reset would discard it. The reader
    // can then be started again for another path.
    platform::BezierPath path = std::move(mPath);
    *this = StoredPathReader();
    return path;
}

} // namespace geometry
