#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QtGlobal>

// What a click in selection mode hit and what it means: the part code, the
// annotation (none when nothing was hit) and the selection mode, which
// decides the handler that carries out the gesture.
//
// Selection modes: 0 the selection handler itself, 1 deselection (Command),
// 2 resize, 3 drag, 4 rotate, 5 control point, 6 text-box resize, 7 text
// editing, 8 rubber band, 9 close knob.
class KLAnnotationSelectionInfo
{
public:
    enum SelectionMode : qint64 {
        kSelectMode = 0,
        kDeselectMode = 1,
        kResizeMode = 2,
        kDragMode = 3,
        kRotateMode = 4,
        kControlPointMode = 5,
        kTextResizeMode = 6,
        kTextEditMode = 7,
        kRubberbandMode = 8,
        kCloseKnobMode = 9,
    };

    KLAnnotationSelectionInfo() = default;
    KLAnnotationSelectionInfo(KLAnnotationObject annotation, qint32 partCode, qint64 mode)
        : mPartCode(partCode), mAnnotation(std::move(annotation)), mSelectionModeAction(mode)
    {
    }

    const KLAnnotationObject &sAnnotation() const { return mAnnotation; }
    void setSAnnotation(const KLAnnotationObject &annotation) { mAnnotation = annotation; }
    qint64 selectionModeAction() const { return mSelectionModeAction; }
    void setSelectionModeAction(qint64 mode) { mSelectionModeAction = mode; }
    qint32 sPartCode() const { return mPartCode; }
    void setSPartCode(qint32 partCode) { mPartCode = partCode; }

private:
    qint32 mPartCode = 0;
    KLAnnotationObject mAnnotation;
    qint64 mSelectionModeAction = kSelectMode;
};
