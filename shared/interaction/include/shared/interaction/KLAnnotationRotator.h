#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

class KLAnnotationAllSelectModeDatasource;
class KLAnnotationAllSelectModeDelegate;

// Carries out a drag on a rotate knob of the single selected annotation: the
// annotation turns so that the knob follows the pointer, with no snapping and
// no modifier keys. Knobs are hidden while it turns. One gesture is one undo
// step; pops itself at mouse-up.
class KLAnnotationRotator : public KLAnnotationEventActionBaseHandler
{
public:
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    // Goes on to the handler below (the selection handler).
    void flagsChanged(const platform::Event &event) override;
    void drawSelectedState() const;

    std::shared_ptr<KLAnnotationAllSelectModeDatasource> rotateDatasource() const;
    std::shared_ptr<KLAnnotationAllSelectModeDelegate> rotateDelegate() const;

private:
    KLAnnotationObject rotatedAnnotation() const;

    qint64 mRotateKnob = 0;
};
