/*
 * Describes the test site to the host from constants and makes its requests. A request type goes
 * through classForRequest to a class name, and createRequest turns that name into a new request; a
 * type not served gives an empty name, for which createRequest returns null.
 */
#include "KLTestSitePlugin.h"

#include "KLTestSiteAnswers.h"
#include "KLTestSiteRequest.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

namespace {

const QString kEmailVerifiedKey = QStringLiteral("EmailVerified");

} // namespace

QVariantMap KLTestSitePlugin::getSiteInfo() const
{
    return { { kSiteURL, kTestSiteId }, { kSiteName, kTestSiteName }, { kPublishSiteIdKey, kTestSiteId } };
}

bool KLTestSitePlugin::isRequestThreadSafe(qint64 requestType) const
{
    return requestType != kSignInRequestType;
}

QString KLTestSitePlugin::classForRequest(qint64 requestType) const
{
    return KLTestSiteRequest::servesType(requestType) ? kTestSiteRequestClass : QString();
}

std::shared_ptr<KLSiteRequestBase> KLTestSitePlugin::createRequest(const QString &className) const
{
    if (className != kTestSiteRequestClass)
        return nullptr;
    return std::make_shared<KLTestSiteRequest>();
}

std::optional<bool> KLTestSitePlugin::isEmailVerified(const QVariantMap &accountInfo) const
{
    // A missing entry means unknown, which differs from a stored false.
    if (!accountInfo.contains(kEmailVerifiedKey))
        return std::nullopt;
    return accountInfo.value(kEmailVerifiedKey).toBool();
}
