#pragma once

#include "app/imageeditor/KLAnnotationPropertyActionBase.h"

#include <QRectF>

// Align the selection (without the canvas): types 0 to 5 to the edges and
// centres of the selection's bounds (0 top, 1 bottom, 2 left, 3 right,
// 4 horizontal centres, 5 vertical centres, y up), 6 and 7 centre it on the
// active document's canvas horizontally or vertically. Locked and fixed
// annotations stay, but still count for the bounds.
class KLAlignmentAction : public KLAnnotationPropertyActionBase
{
public:
    qint32 alignActionType() const { return mAlignActionType; }
    void setAlignActionType(qint32 type) { mAlignActionType = type; }

    bool shouldEnable() const override;
    void executeAction() override;

    KLAnnotationObjects getSelectedAnnotationsExcludingCanvas() const;
    // The move of an annotation with path bounds b for the type and the
    // reference rectangle.
    static QPointF alignmentOffset(qint32 type, const QRectF &reference, const QRectF &bounds);

private:
    qint32 mAlignActionType = 0;
};
