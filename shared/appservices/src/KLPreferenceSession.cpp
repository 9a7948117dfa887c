#include "shared/appservices/KLPreferenceSession.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

std::shared_ptr<KLPreferenceSession> KLPreferenceSession::registered()
{
    return KLAppServices::appServices().serviceForKey<KLPreferenceSession>(kPreferenceUISessionService);
}
