#include "shared/appservices/KLPreferenceSession.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

std::shared_ptr<KLPreferenceSession> KLPreferenceSession::registered()
{
    return KLAppServices::appServices().serviceForKey<KLPreferenceSession>(kPreferenceUISessionService);
}

void KLPreferenceSession::openOnPane(quint64 pane)
{
    if (const std::shared_ptr<KLPreferenceSession> session = registered())
        session->startSessionOnPane(pane);
}
