#pragma once

#include "shared/annotations/KLShapeObject.h"

// The shape that stands for the project canvas on the video canvas: the
// time manager makes one per project. It is not drawn, selected, rotated,
// deleted or saved.
class KLVideoCanvasObject : public KLShapeObject
{
public:
    QString className() const override { return QStringLiteral("KLVideoCanvasObject"); }
    bool isIndependentLayer() const override { return false; }
    bool isSelectable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool supportsDelete() const override { return false; }
    bool isArchivable() const override { return false; }
};
