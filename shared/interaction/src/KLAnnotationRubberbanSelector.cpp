/*
 * Selects annotations by dragging a rectangle from the point of the press. The press stores that
 * anchor, and each drag step builds a new band from it, hands it to the view, then adds or removes
 * annotations to match. The view holds the current band, which is how a drag step notices that
 * nothing changed and how the release knows whether an area was drawn. The release drops locked
 * annotations from the selection, clears the band and pops the handler.
 */
#include "shared/interaction/KLAnnotationRubberbanSelector.h"

#include "shared/interaction/KLAnnotationRubberbandSelectionProtocol.h"
#include "shared/interaction/KLAnnotationSelectModeDatasource.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLCommonStyles.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

namespace geom = platform::geom;

std::shared_ptr<KLAnnotationSelectModeDatasource> KLAnnotationRubberbanSelector::selectModeDatasource() const
{
    return datasourceAs<KLAnnotationSelectModeDatasource>();
}

// Null when there is no source view or when the view does not implement the protocol; callers then
// skip the band work.
KLAnnotationRubberbandSelectionProtocol *KLAnnotationRubberbanSelector::bandView() const
{
    return dynamic_cast<KLAnnotationRubberbandSelectionProtocol *>(handlerSourceView());
}

void KLAnnotationRubberbanSelector::mouseDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDown(event);
    mMousePoint = locationInSourceView(event);
    if (KLAnnotationRubberbandSelectionProtocol *view = bandView())
        view->setRubberbandSelectionRect(QRectF(mMousePoint, QSizeF(0, 0)));
}

void KLAnnotationRubberbanSelector::mouseDragged(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDragged(event);
    continueRubberBandSelection(event);
}

void KLAnnotationRubberbanSelector::continueRubberBandSelection(const platform::Event &event)
{
    KLAnnotationRubberbandSelectionProtocol *view = bandView();
    if (!view)
        return;
    const QPointF point = locationInSourceView(event);
    // The pointer may move to any side of the anchor, so the smaller coordinates become the origin
    // and the differences are made positive. Anchor (50, 40) and pointer (20, 70) give origin (20,
    // 40) and size 30 by 30.
    const QRectF band(std::min(mMousePoint.x(), point.x()), std::min(mMousePoint.y(), point.y()),
                      std::abs(point.x() - mMousePoint.x()), std::abs(point.y() - mMousePoint.y()));
    // An unchanged band would select the same annotations, so the redraw and the walk over the
    // container are skipped.
    if (band == view->rubberbandRect())
        return;
    view->setRubberbandSelectionRect(band);
    view->updateViewDuringRubberbandSelection(event);
    selectDeselectObjectsIntersectingRect(band);
}

void KLAnnotationRubberbanSelector::selectDeselectObjectsIntersectingRect(const QRectF &rect)
{
    const auto source = selectModeDatasource();
    const KLAnnotationsContainerInterface *container = source ? source->annotationsContainer() : nullptr;
    if (!container)
        return;
    // Changes are collected first and applied after the loop, so the selection is not altered
    // while the annotations are being walked. Annotations already in the right state land in
    // neither list.
    KLAnnotationObjects toAdd;
    KLAnnotationObjects toRemove;
    for (const KLAnnotationObject &annotation : container->annotations()) {
        if (!annotation->isSelectable())
            continue;
        // A selected annotation under the band's origin corner stays.
        if (intersectsRect(rect, *annotation)) {
            if (!annotation->selectionState())
                toAdd.append(annotation);
        } else if (annotation->selectionState() && annotation->hitTest(geom::origin(rect)) == 0) {
            toRemove.append(annotation);
        }
    }
    if (!toAdd.isEmpty())
        makeSelectAction().executeAddSelection(toAdd, false);
    if (!toRemove.isEmpty())
        makeSelectAction().executeDeselection(toRemove);
}

// Tests cheaply with bounding boxes first and looks at the path itself only for a partial overlap.
bool KLAnnotationRubberbanSelector::intersectsRect(const QRectF &rect, const KLDrawableObject &annotation)
{
    const platform::BezierPath path = annotation.transformedPath();
    const QRectF bounds = path.isEmpty() ? geom::zeroRect() : path.bounds();
    const QRectF shared = geom::intersection(rect, bounds);
    if (geom::isEmpty(shared))
        return false;
    // The overlap covers the whole bounding box, so the annotation lies fully inside the band and
    // needs no path test.
    if (geom::containsRect(shared, bounds))
        return true;
    const auto *styled = dynamic_cast<const KLCommonStyles *>(&annotation);
    if (!styled)
        return false;
    // One-unit strips along the edges of the overlap: a path reaching into the band from outside
    // has to cross one of them. For an overlap at (10, 20) of 100 by 50, the right strip starts at
    // x 110 and the bottom one at y 70. Overlapping bounds alone therefore do not select a path
    // that misses all four.
    const QRectF strips[] = {
        { shared.x(), shared.y(), shared.width(), 1 },
        { shared.x() + shared.width(), shared.y(), 1, shared.height() },
        { shared.x(), shared.y() + shared.height(), shared.width(), 1 },
        { shared.x(), shared.y(), 1, shared.height() },
    };
    for (const QRectF &strip : strips) {
        if (styled->rectHitsPath(strip))
            return true;
    }
    return false;
}

void KLAnnotationRubberbanSelector::mouseUp(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    endRubberbandSelection();
    const auto source = selectModeDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
}

void KLAnnotationRubberbanSelector::endRubberbandSelection()
{
    KLAnnotationRubberbandSelectionProtocol *view = bandView();
    if (!view)
        return;
    const QRectF band = view->rubberbandRect();
    // A click without a drag, or a perfectly straight drag, has no area and leaves the selection
    // alone. The band has to be read before it is reset below.
    if (band.width() != 0.0 && band.height() != 0.0)
        deselectLockedObjects();
    view->setRubberbandSelectionRect(geom::zeroRect());
    mMousePoint = QPointF();
}

void KLAnnotationRubberbanSelector::deselectLockedObjects()
{
    KLAnnotationObjects locked;
    for (const KLAnnotationObject &annotation : datasourceSelection()) {
        if (annotation->isLocked())
            locked.append(annotation);
    }
    if (!locked.isEmpty())
        makeSelectAction().executeDeselection(locked);
    // Read again because the deselection may have changed it. A single survivor is selected anew
    // through executeSelection, even when nothing was locked.
    const KLAnnotationObjects remaining = datasourceSelection();
    if (remaining.size() == 1)
        makeSelectAction().executeSelection(remaining);
}
