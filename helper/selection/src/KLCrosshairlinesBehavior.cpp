/*
 * Draws two white lines, one unit thick, that cross at the pointer and span the visible part of
 * the view. Moves and drags both end in updateLines(), which stores the new line rects and marks
 * the old and new places for redrawing. drawInRect() then fills the stored lines that touch the
 * area being redrawn.
 */
#include "helper/selection/KLCrosshairlinesBehavior.h"

#include "shared/interaction/KLToolsSessionView.h"

#include "platform/graphics/GraphicsContext.h"

#include <cmath>

std::shared_ptr<KLCrosshairlinesBehavior> KLCrosshairlinesBehavior::inList(const KLEventBehaviorList &behaviors)
{
    // The result is null when the list has no behavior of that id or it is of another type.
    return std::dynamic_pointer_cast<KLCrosshairlinesBehavior>(behaviors.behaviorWithId(QStringLiteral("KLCrosshairlinesBehavior")));
}

void KLCrosshairlinesBehavior::mouseMoved(const platform::Event &event)
{
    updateLines(locationInSourceView(event));
}

void KLCrosshairlinesBehavior::mouseDragged(const platform::Event &event)
{
    updateLines(locationInSourceView(event));
}

void KLCrosshairlinesBehavior::invalidate() const
{
    KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return;
    if (!mHorizontal.isEmpty())
        view->setNeedsDisplayInRect(mHorizontal);
    if (!mVertical.isEmpty())
        view->setNeedsDisplayInRect(mVertical);
}

void KLCrosshairlinesBehavior::updateLines(const QPointF &pointer)
{
    KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return;
    // Called before the rects change, so that the old lines are wiped, and again afterwards to
    // show the new ones.
    invalidate();
    const QRectF bounds = view->visibleRect();
    // The pointer at (40.6, 30.2) gives a row from y 29 to 30 and a column from x 40 to 41.
    mHorizontal = QRectF(bounds.left(), std::floor(pointer.y() - 1), bounds.width(), 1);
    mVertical = QRectF(std::floor(pointer.x()), bounds.top(), 1, bounds.height());
    invalidate();
}

void KLCrosshairlinesBehavior::drawInRect(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // mHorizontal stays empty until the first move or drag, so nothing is drawn before that.
    if (isPaused() || !context || mHorizontal.isEmpty())
        return;
    context->saveGraphicsState();
    context->setFillColor(1.0, 1.0, 1.0, 1.0);
    for (const QRectF &line : { mHorizontal, mVertical }) {
        if (line.intersects(rect))
            context->fillRect(line);
    }
    context->restoreGraphicsState();
}
