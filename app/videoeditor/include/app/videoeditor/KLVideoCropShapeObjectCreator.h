#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

#include <functional>

// Draws a new crop rectangle when the user drags on the picture outside the
// one there; the crop tool dresses each new rectangle as its own (canvas,
// outline, aspect lock).
class KLVideoCropShapeObjectCreator : public KLShapeObjectCreator
{
public:
    using Dress = std::function<void(const KLAnnotationObject &)>;

    explicit KLVideoCropShapeObjectCreator(Dress dress) : mDress(std::move(dress)) {}

    void setPendingObject(const KLAnnotationObject &annotation) override;
    std::optional<QCursor> cursor() const override { return std::nullopt; }

protected:
    std::shared_ptr<KLShapeObject> shapeOfType(qint32 type) const override;

private:
    Dress mDress;
};
