#include "KLBlogFetcher.h"

#include "KLTumblrService.h"

#include "shared/sitecontract/KLSiteConstants.h"

#include <QJsonArray>

void KLBlogFetcher::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QUrl address = KLTumblrService::apiUrl(QStringLiteral("user/info"));
    const KLOAuth1Signer signer(KLTumblrService::userCredentials(QFSessionLoginInfo::sharedInstance()));
    platform::HttpClientRequest request = platform::HttpClientRequest::get(address);
    request.headers.set(QByteArrayLiteral("Authorization"), signer.authorization("GET", address));
    const auto exchanged = mExchange.run(std::move(request));
    if (!exchanged.ok()) {
        if (KLSiteExchange::isCancellation(exchanged.error()))
            KLSiteRequestBase::cancelRequest();
        else
            requestFailedWithError(KLSiteExchange::siteError(exchanged.error()));
        return;
    }
    const auto response = KLTumblrService::responseOf(*exchanged);
    if (!response.ok()) {
        requestFailedWithError(response.error());
        return;
    }
    const QJsonArray blogs = response->value(QStringLiteral("user")).toObject().value(QStringLiteral("blogs")).toArray();
    QVariantMap result;
    if (!blogs.isEmpty())
        result.insert(kBlogList, blogs.toVariantList());
    requestCompletedWithInfo(result);
}

void KLBlogFetcher::cancelRequest()
{
    mExchange.cancel();
}
