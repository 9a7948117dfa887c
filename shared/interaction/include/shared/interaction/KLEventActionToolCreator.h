#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include "platform/graphics/BezierPath.h"

#include <QRectF>

#include <memory>
#include <optional>

class KLPropertiesHandler;

namespace platform {
class AffineTransform;
}

// The creator of an event-action tool (crop, marquee), which runs an editing
// session of its own: what the document's session and its annotations
// layer ask of it.
class KLEventActionToolCreator
{
public:
    virtual ~KLEventActionToolCreator() = default;

    virtual void drawToolInRect(const QRectF &rect) = 0;
    virtual void drawToolSelectionStateInRect(const QRectF &rect) = 0;
    // For tools that draw with a transform; nothing here.
    virtual void drawToolInRect(const QRectF &, const platform::AffineTransform &) {}
    virtual void resetCursorRects() = 0;
    virtual std::shared_ptr<KLPropertiesHandler> propertiesHandler() const = 0;
    virtual void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) = 0;
    virtual KLAnnotationObjects toolObjects() const = 0;
    virtual KLAnnotationObject toolPendingObject() const = 0;
    // The crop outline, for tools that crop; the annotations layer masks
    // with it, and removes the mask when it is empty.
    virtual std::optional<platform::BezierPath> cropPath() const { return std::nullopt; }
};
