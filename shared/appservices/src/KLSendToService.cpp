/*
 * Asks the application services for the send-to service at each call, caching nothing here.
 */
#include "shared/appservices/KLSendToService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

std::shared_ptr<KLSendToService> KLSendToService::registered()
{
    return KLAppServices::appServices().serviceForKey<KLSendToService>(kSendToCommandService);
}
