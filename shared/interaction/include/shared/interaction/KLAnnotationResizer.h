#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

class KLAnnotationAllSelectModeDelegate;
class KLAnnotationSelectModeDatasource;

// Carries out a drag on a resize knob of the single selected annotation:
// the knob opposite the one grabbed stays where it is, the aspect ratio is
// kept when the annotation or Shift asks for it (the drag point slides onto
// the diagonal through the anchor at the starting angle), and Shift confines
// the knob to the horizontal or vertical where the annotation allows it. A
// size the annotation refuses leaves the drag point at the last accepted
// one. One gesture is one undo step; pops itself at mouse-up or Escape.
class KLAnnotationResizer : public KLAnnotationEventActionBaseHandler
{
public:
    // A resize held by a snap goes when the drag offset passes this.
    static constexpr qreal kGuideEscapeDistance = 5.0;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    // Escape ends the resize at once, as a mouse-up would; the mouse-up that
    // follows reaches the handler below.
    void keyDown(const platform::Event &event) override;

    KLAnnotationObject selectedAnnotation() const;
    bool shouldUpdateSelectionState() const { return true; }
    // One step from the previous drag point; whether the annotation took the
    // new size.
    bool resizeObjectsForEvent(const platform::Event &event, const QPointF &fromPoint);

    std::shared_ptr<KLAnnotationSelectModeDatasource> resizeActionDatasource() const;
    std::shared_ptr<KLAnnotationAllSelectModeDelegate> resizeActionDelegate() const;

private:
    // Registration on again, knobs shown, the delegate told.
    void endResize(const platform::Event &event);

    QPointF mResizeAnchorPoint;
    qint64 mResizeAnchorPartCode = 0;
    // Degrees in [0, 90]: the line from the anchor to the grabbed knob in
    // the annotation's unrotated frame, folded into the first quadrant.
    qreal mResizeAng = 0.0;
};
