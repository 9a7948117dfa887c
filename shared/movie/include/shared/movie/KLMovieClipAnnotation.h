#pragma once

#include "shared/annotations/KLShapeObject.h"

// The shape that marks a clip on the video canvas, with its own cursor and
// layer while selected: dragged and resized, never rotated, flipped, cut,
// copied, deleted or saved.
class KLMovieClipAnnotation : public KLShapeObject
{
public:
    static inline const QString kToolId = QStringLiteral("828");

    QString className() const override { return QStringLiteral("KLMovieClipAnnotation"); }
    QString toolId() const override { return kToolId; }
    bool isArchivable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool isDraggable() const override { return true; }
    bool isSelectable() const override { return true; }
    bool isFlippable() const override { return false; }
    bool supportsCut() const override { return false; }
    bool supportsCopy() const override { return false; }
    bool supportsDelete() const override { return false; }
    bool supportsRotation() const override { return false; }
};
