#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

class KLAnnotationSelectModeDatasource;

// The handler of a Command-click: it toggles the annotation clicked. An
// annotation that was not selected was added at mouse-down; one that was is
// removed when the mouse goes up or first drags (a Command-drag moves
// nothing). Lives for one click.
class KLAnnotationDeselectionHandler : public KLAnnotationEventActionBaseHandler
{
public:
    // Records whether the annotation is selected now, before the click
    // changes the selection.
    void setAnnotation(const KLAnnotationObject &annotation);
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void deselectIfNeeded();

    std::shared_ptr<KLAnnotationSelectModeDatasource> selectModeDatasource() const;

private:
    void endClick();

    KLAnnotationObject mAnnotation;
    bool mIsSelected = false;
};
