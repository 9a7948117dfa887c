/*
 * Keeps the list of selected annotations in step with each annotation's own selection flag and
 * knob mode. Every change goes through addToSelection or removeSelection, which notify the
 * delegate before and after, if there is one. The list is put back into session order after each
 * addition.
 */
#include "shared/interaction/KLAnnotationSessionSelection.h"

#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"

#include "shared/annotations/KLDrawableObject.h"

#include <algorithm>
#include <limits>

namespace {
// The index an annotation missing from the session sorts at.
constexpr qsizetype kUnorderedSelection = std::numeric_limits<qsizetype>::max();
} // namespace

// Orders the selection by position in the session. With session A, B, C, the selection C, X, A
// becomes A, C, X, because the unknown X sorts last. The stable sort keeps several unknown
// annotations in their existing order.
void KLAnnotationSessionSelection::sortSelectionBasedOnZOrder()
{
    const KLAnnotationObjects order = getAnnotations();
    const auto indexOf = [&order](const KLAnnotationObject &annotation) {
        const qsizetype index = order.indexOf(annotation);
        return index < 0 ? kUnorderedSelection : index;
    };
    std::stable_sort(mSeletcedAnnotationObjects.begin(), mSeletcedAnnotationObjects.end(),
                     [&](const KLAnnotationObject &first, const KLAnnotationObject &second) {
                         return indexOf(first) < indexOf(second);
                     });
}

void KLAnnotationSessionSelection::addToSelection(const KLAnnotationObject &annotation)
{
    if (!annotation)
        return;
    if (const auto owner = delegate())
        owner->willSelectObject(annotation);
    // A lone annotation may be showing its rotate knob, so it returns to resize before a second
    // one joins.
    if (mSeletcedAnnotationObjects.size() == 1)
        mSeletcedAnnotationObjects.first()->changeSelectionKnobTo(KLDrawableObject::kResizeMode);
    mSeletcedAnnotationObjects.append(annotation);
    sortSelectionBasedOnZOrder();
    annotation->setSelectionState(true);
    if (const auto owner = delegate())
        owner->didSelectObject(annotation);
}

void KLAnnotationSessionSelection::removeSelection(const KLAnnotationObject &annotation)
{
    if (!annotation)
        return;
    if (const auto owner = delegate())
        owner->willDeselectObject(annotation);
    // Resets the knob so that the annotation does not come back in rotate mode when next selected.
    annotation->changeSelectionKnobTo(KLDrawableObject::kResizeMode);
    annotation->setSelectionState(false);
    mSeletcedAnnotationObjects.removeAll(annotation);
    if (const auto owner = delegate())
        owner->didDeselectObject(annotation);
}

// Passing null just clears the selection, since addToSelection ignores it.
void KLAnnotationSessionSelection::setSelectedAnnotation(const KLAnnotationObject &annotation)
{
    removeAllSelections();
    addToSelection(annotation);
}

void KLAnnotationSessionSelection::removeAllSelections()
{
    for (qsizetype index = mSeletcedAnnotationObjects.size() - 1; index >= 0; --index) {
        // Delegate callbacks may shrink the list during the loop, so the index is checked again;
        // going backwards keeps the remaining indexes valid.
        if (index < mSeletcedAnnotationObjects.size())
            removeSelection(mSeletcedAnnotationObjects.at(index));
    }
}
