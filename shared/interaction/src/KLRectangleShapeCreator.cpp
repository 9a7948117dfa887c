/*
 * Adds one step to the shape creator's resignation: the datasource is dropped once the base has
 * finished.
 */
#include "shared/interaction/KLRectangleShapeCreator.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLRectangleShapeCreator, "KLRectangleShapeCreator");

void KLRectangleShapeCreator::resignEventHandler()
{
    KLShapeObjectCreator::resignEventHandler();
    setDatasource(nullptr);
}
