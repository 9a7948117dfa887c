#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

class KLAnnotationRubberbandSelectionProtocol;
class KLAnnotationSelectModeDatasource;

// The rubber band of selection mode 8. While the mouse is dragged it shows
// a rectangle in the source view (a KLAnnotationRubberbandSelectionProtocol)
// and keeps the selection equal, step by step, to the selectable
// annotations the rectangle touches; on release it drops the locked ones,
// hides the rectangle and pops itself. Keys do nothing while the band is up.
class KLAnnotationRubberbanSelector : public KLAnnotationEventActionBaseHandler
{
public:
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &) override {}

    void continueRubberBandSelection(const platform::Event &event);
    void endRubberbandSelection();
    void selectDeselectObjectsIntersectingRect(const QRectF &rect);
    // Whether the annotation lies in the rectangle or its outline crosses it.
    static bool intersectsRect(const QRectF &rect, const KLDrawableObject &annotation);
    void deselectLockedObjects();

    std::shared_ptr<KLAnnotationSelectModeDatasource> selectModeDatasource() const;

private:
    KLAnnotationRubberbandSelectionProtocol *bandView() const;

    // The anchor corner; the zero point while no band is shown.
    QPointF mMousePoint;
};
