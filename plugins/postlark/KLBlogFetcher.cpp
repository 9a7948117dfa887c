/*
 * Asks the blog service for the user's details with a signed GET and passes on the blogs found in
 * the answer.
 */
#include "KLBlogFetcher.h"

#include "KLTumblrService.h"
#include "KLTumblrSignIn.h"

#include "shared/sitecontract/KLSiteConstants.h"

#include <QJsonArray>

void KLBlogFetcher::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QUrl address = KLTumblrService::apiUrl(QStringLiteral("user/info"));
    const KLOAuth1Signer signer(KLTumblrService::userCredentials(mSignIn->session()));
    platform::HttpClientRequest request = platform::HttpClientRequest::get(address);
    // The signature covers the method and the address, so both must match the request being sent.
    request.headers.set(QByteArrayLiteral("Authorization"), signer.authorization("GET", address));
    const auto response = KLTumblrService::responseOf(exchange(std::move(request)));
    if (!response.ok()) {
        endWithError(response.error());
        return;
    }
    const QJsonArray blogs = response->value(QStringLiteral("user")).toObject().value(QStringLiteral("blogs")).toArray();
    QVariantMap result;
    // An answer without "user" or "blogs" also gives an empty array, and so completes without the
    // key.
    if (!blogs.isEmpty())
        result.insert(kBlogList, blogs.toVariantList());
    requestCompletedWithInfo(result);
}
