#pragma once

#include "shared/interaction/KLAnnotationObject.h"

// The base of the clipboard, duplicate and delete commands: the selection at
// the time the command was made. A command lives for one call; it is
// disabled and does nothing here.
class KLAnnotationAction
{
public:
    virtual ~KLAnnotationAction() = default;

    const KLAnnotationObjects &selectedAnnotations() const { return mSelectedAnnotations; }
    void setSelectedAnnotations(const KLAnnotationObjects &annotations) { mSelectedAnnotations = annotations; }

    virtual bool shouldEnable() const { return false; }
    virtual void executeAction() {}

    // The document's base image: the capture itself, which no command and no
    // key takes out of its document.
    static bool isCapture(const KLDrawableObject &annotation);
    // Whether a copy or a duplicate takes the annotation along.
    static bool isCopyable(const KLDrawableObject &annotation);

protected:
    // The members of the selection that pass the test, in selection order.
    KLAnnotationObjects selectedWhere(bool (*test)(const KLDrawableObject &)) const;

private:
    KLAnnotationObjects mSelectedAnnotations;
};
