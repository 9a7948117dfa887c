#pragma once

#include "shared/interaction/KLAnnotationAllSelectModeDelegate.h"

#include <memory>

class KLAnnotationToolSessionManagerDelegate;

// The reports of the drag and resize handlers as an editing session passes
// them on to its delegate.
class KLAnnotationGestureRelay : public virtual KLAnnotationAllSelectModeDelegate
{
public:
    void willStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didEndAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didTermianteAnnotationActionDragStartOnEvent(const platform::Event &event) override;
    void willStartAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;

    // The session's delegate, none once it is gone.
    virtual std::shared_ptr<KLAnnotationToolSessionManagerDelegate> delegate() const = 0;
};
