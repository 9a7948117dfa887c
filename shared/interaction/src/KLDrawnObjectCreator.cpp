#include "shared/interaction/KLDrawnObjectCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"

std::optional<QCursor> KLDrawnObjectCreator::cursor() const
{
    return KLToolCursor::named(cursorImage(), cursorHotSpot());
}

QRectF KLDrawnObjectCreator::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : platform::geom::zeroRect();
}

void KLDrawnObjectCreator::drawSelectedState()
{
    if (pendingObject() && pendingObject()->selectionState())
        pendingObject()->drawSelectedState();
}

void KLDrawnObjectCreator::dragPendingBox(const platform::Event &event)
{
    const KLAnnotationObject box = pendingObject();
    if (!box)
        return;
    switchToCrosshairCursor();
    if (isShift(event)) {
        const QPointF square = MakePointEquidistant(mMouseDowntoDragOffset);
        box->moveToLocation(mMouseDownPoint + square / 2.0);
        box->setSize(QSizeF(square.x(), square.y()));
    } else {
        box->moveToLocation(BisectLine(mMouseDragPoint, mMouseDownPoint));
        box->setSize(QSizeF(mMouseDowntoDragOffset.x(), mMouseDowntoDragOffset.y()));
    }
    giveLayers(*box);
}

void KLDrawnObjectCreator::finishPendingBox()
{
    const KLAnnotationObject box = pendingObject();
    const QSizeF size = box ? box->size() : QSizeF(0, 0);
    if (size.width() == 0.0 || size.height() == 0.0 || size == QSizeF(1, 1))
        reportDummyObject();
    else
        addToDatasource(box);
    if (box)
        box->updateDirtyRect();
    setPendingObject(nullptr);
    returnToToolCursor();
}

void KLDrawnObjectCreator::finishPendingDrawing()
{
    const KLAnnotationObject stroke = pendingObject();
    if (!stroke)
        return;
    if (const auto source = creatorDatasource())
        stroke->setCurrentUndoManager(source->undoManager());
    const platform::BezierPath centre = stroke->transformedPath();
    const QSizeF size = centre.isEmpty() ? QSizeF(0, 0) : centre.bounds().size();
    if (size == QSizeF(1, 1) || size == QSizeF(0, 0) || !KLEngine::sharedEngine().activeDocument()) {
        reportDummyObject();
        stroke->updateDirtyRect();
    } else {
        addToDatasource(stroke);
    }
    returnToToolCursor();
    setPendingObject(nullptr);
}
