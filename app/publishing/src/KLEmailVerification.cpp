/*
 * Decides whether copying links may go ahead, asking the user only when the site reports the
 * account's email as unverified. A positive answer is stored under a single user-default key, so
 * later calls return before the site is consulted, whichever account they pass.
 */
#include "app/publishing/KLEmailVerification.h"

#include "KLPublishingStrings.h"

#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInterface.h"

namespace {

const QString kEmailVerified = QStringLiteral("EmailVerified");

} // namespace

bool KLEmailVerification::confirmCopyingLinks(const KLAccount &account)
{
    if (KLUserDefaults::boolForKey(kEmailVerified))
        return true;
    const KLSiteInterface *site = KLPublishRequestProcessor::sharedRequestProcessor().siteManager(account.siteId());
    const std::optional<bool> verified = site ? site->isEmailVerified(account.getAccountInfo()) : std::nullopt;
    // A missing site manager and an unknown answer both end here. Neither stores the flag, so the
    // next call asks the site again.
    if (!verified)
        return true;
    if (*verified) {
        KLUserDefaults::setBool(true, kEmailVerified);
        return true;
    }
    const int answer = KLAlertPresenter::ask({ publishingString(QStringLiteral("EmailAlertTitle")),
                                               publishingString(QStringLiteral("EmailVerifyAlert")),
                                               publishingString(QStringLiteral("OK")),
                                               publishingString(QStringLiteral("CANCEL")),
                                               {},
                                               false });
    return answer == 0;
}
