#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <memory>

class KLPropertiesHandler;

namespace platform {
class AffineTransform;
}

// A handler that makes one new annotation from mouse input. While the user
// draws, the annotation is the creator's pending object: drawn by the
// annotations layer (drawPendingObject()) but not yet part of the document.
class KLAnnotationCreator
{
public:
    virtual ~KLAnnotationCreator() = default;

    virtual void drawPendingObject() = 0;
    virtual void drawPendingObjectWithTransformation(const platform::AffineTransform &) {}
    // Drops a creation under way.
    virtual void cleanupCreation() = 0;
    virtual std::shared_ptr<KLPropertiesHandler> propertiesHandler() const = 0;
    virtual void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) = 0;
    virtual KLAnnotationObject pendingObject() const = 0;
    virtual void setPendingObject(const KLAnnotationObject &annotation) = 0;
};
