/*
 * Gives the outline creator the same shape-dependent cursor as KLMarqueeCreator.
 */
#include "shared/interaction/KLMarqueeShapeObjectCreator.h"

#include "shared/interaction/KLMarqueeCreator.h"

std::optional<QCursor> KLMarqueeShapeObjectCreator::cursor() const
{
    return KLMarqueeCreator::cursorForShapeType(panelProperties());
}
