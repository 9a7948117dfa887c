#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

class KLAnnotationSelectModeDatasource;
class KLKnotPoint;
class KLShapeText;
class KLSmoothArrow;

// Carries out a drag on a control point of the selected annotation (selection
// mode 5): it reshapes the annotation instead of moving or resizing it. The
// annotation is the first of the selection, which the selection handler set
// to the annotation clicked. Moves are measured from the mouse-down point.
// A curved arrow drags the knot under the mouse-down point; a callout its
// tail tip; a shape with text its corner knob, level with or upright above
// where the knob is with Shift; with Shift a vertex of a sharp-cornered line
// or arrow stays level with, or upright above, the vertex before it. One
// gesture is one undo step; pops itself at mouse-up.
class KLEditor : public KLAnnotationEventActionBaseHandler
{
public:
    // A move held by a snap goes when the drag offset passes this.
    static constexpr qreal kGuideEscapeDistance = 5.0;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

    std::shared_ptr<KLAnnotationSelectModeDatasource> selectModeDatasource() const;

private:
    KLAnnotationObject editedAnnotation() const;
    // Whether the guide hold lets this drag event move the control point.
    bool dragEventMoves();
    // Moves the knot of a curved arrow, found at the first drag; whether the
    // gesture runs in an undo group.
    bool dragKnot(KLSmoothArrow &arrow, bool firstDrag);
    void moveControlPoint(KLDrawableObject &annotation, const platform::Event &event);
    void moveShapeTextKnob(KLShapeText &shape, const platform::Event &event);
    // The drag point of a Shift drag on a sharp vertex, level with or upright
    // above the vertex before.
    void alignWithVertexBefore(const KLDrawableObject &annotation);

    qint64 mControlPointPartCode = 0;
    std::shared_ptr<KLKnotPoint> mKnotPoint;
};
