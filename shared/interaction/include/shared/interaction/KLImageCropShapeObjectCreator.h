#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

// The shape creator inside the image crop tool's session: it draws crop
// shapes, each remembering the canvas it was drawn on.
class KLImageCropShapeObjectCreator : public KLShapeObjectCreator
{
public:
    void setPendingObject(const KLAnnotationObject &annotation) override;
    std::optional<QCursor> cursor() const override;

protected:
    std::shared_ptr<KLShapeObject> shapeOfType(qint32 type) const override;
};
