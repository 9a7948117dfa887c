/*
 * Names the FTP site to the host and makes its requests, in two steps: classForRequest() gives a
 * class name, which createRequest() turns into an object.
 */
#include "KLFTPSiteManager.h"

#include "KLFTPRequest.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

namespace {

const QString kRequestClass = QStringLiteral("KLFTPRequest");

} // namespace

QVariantMap KLFTPSiteManager::getSiteInfo() const
{
    return { { kSiteURL, kFTPSiteId }, { kSiteName, kFTP }, { kPublishSiteIdKey, kFTPSiteId } };
}

// An empty name means the type is not served; createRequest() answers it with null.
QString KLFTPSiteManager::classForRequest(qint64 requestType) const
{
    return KLFTPRequest::servesType(requestType) ? kRequestClass : QString();
}

std::shared_ptr<KLSiteRequestBase> KLFTPSiteManager::createRequest(const QString &className) const
{
    return className == kRequestClass ? std::make_shared<KLFTPRequest>() : nullptr;
}
