#include "shared/interaction/KLCircleShapeCreator.h"

#include "shared/interaction/KLPropertiesHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLCircleShapeCreator, "KLCircleShapeCreator");

namespace {
constexpr qint64 kOvalShape = 2;
}

void KLCircleShapeCreator::setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler)
{
    KLShapeObjectCreator::setPropertiesHandler(handler);
    if (handler)
        handler->setShapeType(kOvalShape);
}
