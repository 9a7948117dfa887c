#pragma once

#include "shared/annotations/KLShapeText.h"

#include <functional>

// The capsule: its outline is rebuilt from its generator at every size
// change, so its round ends keep their shape.
class KLReshapableShape : public KLShapeText
{
public:
    using ShapeProvider = std::function<platform::BezierPath(const QRectF &)>;

    KLReshapableShape();

    QString className() const override;
    void setShapeProvider(ShapeProvider provider) { mShapeProvider = std::move(provider); }
    void reshapePath() override;

private:
    ShapeProvider mShapeProvider;
};
