#pragma once

#include "shared/interaction/KLAnnotationAttachedBehavior.h"
#include "shared/interaction/KLEventBehavior.h"

#include <memory>

class KLCaptureShapeObject;

// The close button of the chosen area under the pointer: the area the
// session attaches shows its button, the one attached before hides it. The
// button hides while the area is dragged, resized or rotated, and returns
// when that ends.
class KLAnnotationCloseOverlayBehavior : public KLEventBehavior, public KLAnnotationAttachedBehavior
{
public:
    KLAnnotationCloseOverlayBehavior() : KLEventBehavior(QStringLiteral("KLAnnotationCloseOverlayBehavior")) {}

    std::shared_ptr<KLCaptureShapeObject> attachedAnnotation() const { return mAttachedAnnotation.lock(); }

    void attachAnnotation(const KLAnnotationObject &annotation, qint64 partCode) override;
    void willStartAnnotationActionDragOnEvent(const platform::Event &) override { setButtonShown(false); }
    void didEndAnnotationActionDragOnEvent(const platform::Event &) override { setButtonShown(true); }
    void willStartAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) override
    {
        setButtonShown(false);
    }
    void didEndAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) override
    {
        setButtonShown(true);
    }
    void willStartAnnotationActionRotate() override { setButtonShown(false); }
    void didEndAnnotationActionRotate() override { setButtonShown(true); }

private:
    void setButtonShown(bool shown) const;

    std::weak_ptr<KLCaptureShapeObject> mAttachedAnnotation;
};
