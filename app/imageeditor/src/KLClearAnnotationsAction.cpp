/*
 * Removes the document's clearable annotations in one go, whatever is selected. The same gathered
 * list decides whether the command is enabled and what is handed to the remove action.
 */
#include "app/imageeditor/KLClearAnnotationsAction.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLCropShapeObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"

namespace {
// Image objects of every type are kept, not just the base image as in the delete command, and so
// are the canvas, crop shapes and anything locked.
bool isClearable(const KLDrawableObject &annotation)
{
    return !dynamic_cast<const KLCanvasObject *>(&annotation) && !dynamic_cast<const KLImageObject *>(&annotation)
        && !dynamic_cast<const KLCropShapeObject *>(&annotation) && !annotation.isLocked();
}
} // namespace

KLAnnotationObjects KLClearAnnotationsAction::deletableAnnotations() const
{
    // A list of its own, so the removal does not change the container while it is being walked.
    KLAnnotationObjects deletable;
    if (!mDatasource)
        return deletable;
    for (const KLAnnotationObject &annotation : mDatasource->annotations()) {
        if (annotation && isClearable(*annotation))
            deletable.append(annotation);
    }
    return deletable;
}

bool KLClearAnnotationsAction::isDeletableAnnotationPresent() const
{
    return !deletableAnnotations().isEmpty();
}

bool KLClearAnnotationsAction::shouldEnable() const
{
    // The editing check is optional; when it is set, an open text edit disables the command.
    if (mIsEditingText && mIsEditingText())
        return false;
    return isDeletableAnnotationPresent();
}

void KLClearAnnotationsAction::executeAction()
{
    if (mDeleteActionHandler)
        mDeleteActionHandler->executeRemoveAnnotationsAction(deletableAnnotations());
}
