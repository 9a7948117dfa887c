#include "shared/interaction/KLDummyHandler.h"

#include "shared/interaction/KLEventHandlerDatasource.h"
#include "shared/interaction/KLEventManager.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLDummyHandler, "KLDummyHandler");

void KLDummyHandler::mouseUp(const platform::Event &)
{
    if (const std::shared_ptr<KLEventHandlerDatasource> source = datasource()) {
        if (KLEventManager *stack = source->eventManager())
            stack->popEventHandler();
    }
}
