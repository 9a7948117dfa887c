#pragma once

#include "shared/svg/CSVGDocument.h"

#include "platform/graphics/BezierPath.h"

#include <QString>

#include <memory>
#include <optional>

// The outline of an artwork element as a bezier path in y-up coordinates:
// the shapes of the element and its descendants in document order, in their
// own coordinates (transform attributes do not apply), flipped to
// (x, view-box height − y).
class NSBezierPathSVGExtensions
{
public:
    NSBezierPathSVGExtensions() = delete;

    // No path when the document is null, the identifier names nothing, the
    // element has no shapes (a text has none) or the artwork is malformed.
    static std::optional<platform::BezierPath>
    bezierPathWithSVGDocument(std::shared_ptr<CSVGDocument> document, const QString &identifier = {});
    // The same for a file; no path when it cannot be read or parsed.
    static std::optional<platform::BezierPath> bezierPathWithSVGFile(const QString &path,
                                                                     const QString &identifier);
    static std::optional<platform::BezierPath> bezierPathWithSVGFile(const QString &path);
};
