#pragma once

#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include <memory>

class KLAnnotationToolSessionManagerDelegate;

// An editing session's selection: kept in the z-order of the session's
// annotations, each annotation marked selected while it is in it, the
// session's delegate told before and after every change. It changes only
// through the selection commands (KLAnnotateSelectAction).
class KLAnnotationSessionSelection : public KLAnnotationSelectionContainerInterface
{
public:
    KLAnnotationObjects selectedAnnotations() const override { return mSeletcedAnnotationObjects; }
    void addToSelection(const KLAnnotationObject &annotation) override;
    void removeSelection(const KLAnnotationObject &annotation) override;
    void setSelectedAnnotation(const KLAnnotationObject &annotation) override;
    void removeAllSelections() override;

    // The session's annotations, in z-order, and its delegate.
    virtual KLAnnotationObjects getAnnotations() const = 0;
    virtual std::shared_ptr<KLAnnotationToolSessionManagerDelegate> delegate() const = 0;

protected:
    // The selection as stored, whatever an override of selectedAnnotations()
    // answers.
    const KLAnnotationObjects &storedSelection() const { return mSeletcedAnnotationObjects; }
    void forgetSelection() { mSeletcedAnnotationObjects.clear(); }

private:
    void sortSelectionBasedOnZOrder();

    KLAnnotationObjects mSeletcedAnnotationObjects;
};
