#include "KLGoogleDriveFolderFetcher.h"

#include "shared/sitecontract/KLSiteConstants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QString kFolderQuery = QStringLiteral("mimeType='application/vnd.google-apps.folder' and trashed=false");

QUrl pageUrl(const QUrl &api, const QString &pageToken)
{
    QUrl url(api.toString() + QStringLiteral("/files"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(kFolderQuery)));
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("nextPageToken,files(id,name)"));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("1000"));
    if (!pageToken.isEmpty())
        query.addQueryItem(QStringLiteral("pageToken"), QString::fromLatin1(QUrl::toPercentEncoding(pageToken)));
    url.setQuery(query);
    return url;
}

} // namespace

void KLGoogleDriveFolderFetcher::run(KLDriveRestClient &client, const QVariantMap &)
{
    QVariantList folders;
    QString pageToken;
    do {
        const KLDriveReply reply = client.call("GET", pageUrl(client.settings().apiUrl, pageToken));
        if (!reply.isSuccess()) {
            fail(client.errorOf(reply));
            return;
        }
        const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
        const QJsonValue files = answer.object().value(QStringLiteral("files"));
        if (!answer.isObject() || !files.isArray()) {
            fail(KLDriveRestClient::malformedAnswerError());
            return;
        }
        for (const QJsonValue &file : files.toArray()) {
            const QJsonObject folder = file.toObject();
            folders.append(QVariantMap { { kGoogleDriveObjectName, folder.value(QStringLiteral("name")).toString() },
                                         { kGoogleDriveObjectId, folder.value(QStringLiteral("id")).toString() } });
        }
        const QString next = answer.object().value(QStringLiteral("nextPageToken")).toString();
        // A service that hands the same page again would keep the listing going for ever.
        if (next == pageToken && !next.isEmpty()) {
            fail(KLDriveRestClient::malformedAnswerError());
            return;
        }
        pageToken = next;
    } while (!pageToken.isEmpty());
    complete({ { kGoogleDriveFolderList, folders } });
}
