#include "KLGoogleDriveFolderCreator.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

#include <QJsonDocument>
#include <QJsonObject>

void KLGoogleDriveFolderCreator::run(KLDriveRestClient &client, const QVariantMap &info)
{
    const QString name = info.value(kGoogleDriveObjectName).toString().trimmed();
    if (name.isEmpty()) {
        fail(platform::Error::make(kMissingParameterError, kMissingParamErrorCode, QStringLiteral("The new folder has no name.")));
        return;
    }
    const QJsonObject folder { { QStringLiteral("name"), name },
                               { QStringLiteral("mimeType"), QStringLiteral("application/vnd.google-apps.folder") } };
    // Not asked again on a transient failure: a second try could make two folders.
    const KLDriveReply reply = client.callOnce("POST", QUrl(client.settings().apiUrl.toString() + QStringLiteral("/files?fields=id,name")),
                                               { { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=UTF-8") } },
                                               QJsonDocument(folder).toJson(QJsonDocument::Compact));
    if (!reply.isSuccess()) {
        fail(client.errorOf(reply));
        return;
    }
    const QJsonObject made = QJsonDocument::fromJson(reply.body).object();
    const QString id = made.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) {
        fail(KLDriveRestClient::malformedAnswerError());
        return;
    }
    complete({ { kGoogleDriveObjectName, made.value(QStringLiteral("name")).toString(name) }, { kGoogleDriveObjectId, id } });
}
