/*
 * Moves each selected annotation on its own so that an edge or the centre of its path bounds meets
 * a reference rectangle. executeAction takes the union of the selected bounds as that reference,
 * or the canvas for types 6 and 7, and alignmentOffset turns reference and bounds into a move.
 * Canvas objects are filtered out of the selection first, for the enabling test as well as for the
 * move.
 */
#include "app/imageeditor/KLAlignmentAction.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/interaction/KLAnnotationDragger.h"

#include <cmath>

namespace {
QRectF pathBounds(const KLDrawableObject &annotation)
{
    const QRectF bounds = annotation.transformedPath().bounds();
    return bounds.isNull() ? platform::geom::zeroRect() : bounds;
}
} // namespace

KLAnnotationObjects KLAlignmentAction::getSelectedAnnotationsExcludingCanvas() const
{
    KLAnnotationObjects chosen;
    for (const KLAnnotationObject &annotation : selectedAnnotations()) {
        if (annotation && !dynamic_cast<const KLCanvasObject *>(annotation.get()))
            chosen.append(annotation);
    }
    return chosen;
}

bool KLAlignmentAction::shouldEnable() const
{
    const KLAnnotationObjects chosen = getSelectedAnnotationsExcludingCanvas();
    // all_of holds for an empty list, so emptiness has to be tested separately.
    return !chosen.isEmpty()
        && std::all_of(chosen.begin(), chosen.end(), [](const auto &annotation) { return annotation->isSupportsAlignment(); });
}

QPointF KLAlignmentAction::alignmentOffset(qint32 type, const QRectF &r, const QRectF &b)
{
    // Measured from the midpoint with half the absolute size, so that a rectangle of negative
    // width or height aligns by its real edges. Type 0 with r from y 0 to 100 and b from 20 to 50:
    // 100 - 35 - 15 = 50, which puts b at 70 to 100.
    const double midX = b.x() + b.width() / 2;
    const double midY = b.y() + b.height() / 2;
    switch (type) {
    case 0:
        return { 0, (r.y() + r.height()) - midY - std::abs(b.height()) / 2 };
    case 1:
        return { 0, r.y() - midY + std::abs(b.height()) / 2 };
    case 2:
        return { r.x() - midX + std::abs(b.width()) / 2, 0 };
    case 3:
        return { (r.x() + r.width()) - midX - std::abs(b.width()) / 2, 0 };
    case 4:
    case 6:
        return { (r.x() + r.width() / 2) - midX, 0 };
    case 5:
    case 7:
        return { 0, (r.y() + r.height() / 2) - midY };
    default:
        return { 0, 0 };
    }
}

void KLAlignmentAction::executeAction()
{
    const KLAnnotationObjects chosen = getSelectedAnnotationsExcludingCanvas();
    QRectF reference = platform::geom::zeroRect();
    if (mAlignActionType == 6 || mAlignActionType == 7) {
        if (const auto document = KLEngine::sharedEngine().activeDocument())
            reference = document->getCanvasRect();
    } else {
        for (const KLAnnotationObject &annotation : chosen)
            reference = platform::geom::unionRect(reference, pathBounds(*annotation));
    }
    // The reference is complete before the first move, so moving one annotation does not shift the
    // target of the next.
    for (const KLAnnotationObject &annotation : chosen)
        KLAnnotationDragger::moveObjects({ annotation }, alignmentOffset(mAlignActionType, reference, pathBounds(*annotation)));
    post(kKLAnnotationUpdateAlignmentNotification, true);
}
