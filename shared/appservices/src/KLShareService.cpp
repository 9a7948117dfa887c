/*
 * Looks up the share service by its key at each call, caching nothing here.
 */
#include "shared/appservices/KLShareService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

std::shared_ptr<KLShareService> KLShareService::registered()
{
    return KLAppServices::appServices().serviceForKey<KLShareService>(kShareActionService);
}
