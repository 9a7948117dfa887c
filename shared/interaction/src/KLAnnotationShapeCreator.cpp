#include "shared/interaction/KLAnnotationShapeCreator.h"

#include "shared/annotations/KLShapeText.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLAnnotationShapeCreator, "KLAnnotationShapeCreator");

std::shared_ptr<KLShapeObject> KLAnnotationShapeCreator::blankShape() const
{
    return std::make_shared<KLShapeText>();
}

bool KLAnnotationShapeCreator::canAddBoxShape() const
{
    return bool(KLEngine::sharedEngine().activeDocument());
}
