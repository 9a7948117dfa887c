#include "KLDrivelark.h"

#include "QFReachability/QFReachability.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>

namespace {

// The bytes the session holds, from its Range answer "bytes=0-<last>"; none held without one.
qint64 confirmedBytes(const KLDriveReply &reply)
{
    const QByteArray range = reply.header("Range");
    const qsizetype dash = range.lastIndexOf('-');
    if (!range.startsWith("bytes=0-") || dash < 0)
        return 0;
    bool ok = false;
    const qint64 last = range.mid(dash + 1).toLongLong(&ok);
    return ok ? last + 1 : 0;
}

QByteArray contentRange(qint64 first, qint64 length, qint64 size)
{
    if (length == 0)
        return QByteArrayLiteral("bytes */") + QByteArray::number(size);
    return QByteArrayLiteral("bytes ") + QByteArray::number(first) + '-' + QByteArray::number(first + length - 1) + '/'
        + QByteArray::number(size);
}

} // namespace

void KLDrivelark::run(KLDriveRestClient &client, const QVariantMap &info)
{
    const QString path = info.value(kPublishImageUrl).toString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        fail(platform::Error::make(kDataMissingDomain, kSourceFileNotFoundErrorCode,
                                   QStringLiteral("The file to upload is not there: %1").arg(path)));
        return;
    }
    if (!QFReachability::sharedReachability().isInternetReachable()) {
        fail(platform::Error::make(kNetworkConnectionError, KLDriveRestClient::kCannotReachCode, QStringLiteral("The network is not reachable.")));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(platform::Error::make(kDataMissingDomain, kSourceFileNotFoundErrorCode,
                                   QStringLiteral("The file to upload cannot be read: %1").arg(file.errorString())));
        return;
    }
    const QString mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    const std::optional<QUrl> session = startSession(client, info, path, mimeType, file.size());
    if (!session)
        return;
    const std::optional<QJsonObject> uploaded = sendFile(client, *session, file);
    if (uploaded)
        completeWith(info, *uploaded);
}

std::optional<QUrl> KLDrivelark::startSession(KLDriveRestClient &client, const QVariantMap &info, const QString &path,
                                              const QString &mimeType, qint64 size)
{
    QJsonObject metadata { { QStringLiteral("name"), QFileInfo(path).fileName() }, { QStringLiteral("mimeType"), mimeType } };
    const QString folder = info.value(kGoogleDriveObjectId).toString();
    if (!folder.isEmpty())
        metadata.insert(QStringLiteral("parents"), QJsonArray { folder });
    const QUrl start(client.settings().uploadUrl.toString() + QStringLiteral("/files?uploadType=resumable&fields=id,name,webViewLink"));
    const KLDriveReply reply = client.call("POST", start,
                                           { { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=UTF-8") },
                                             { QByteArrayLiteral("X-Upload-Content-Type"), mimeType.toLatin1() },
                                             { QByteArrayLiteral("X-Upload-Content-Length"), QByteArray::number(size) } },
                                           QJsonDocument(metadata).toJson(QJsonDocument::Compact));
    if (!reply.isSuccess()) {
        fail(client.errorOf(reply));
        return std::nullopt;
    }
    const QUrl session = start.resolved(QUrl(QString::fromLatin1(reply.header("Location"))));
    // The session carries the account's token: only where the uploads are meant to go.
    if (reply.header("Location").isEmpty() || session.scheme() != start.scheme() || session.host() != start.host()
        || session.port() != start.port()) {
        fail(KLDriveRestClient::malformedAnswerError());
        return std::nullopt;
    }
    return session;
}

std::optional<QJsonObject> KLDrivelark::sendFile(KLDriveRestClient &client, const QUrl &session, QFile &file)
{
    const qint64 size = file.size();
    qint64 offset = 0;
    int failures = 0;
    for (;;) {
        if (!file.seek(offset)) {
            fail(platform::Error::make(kDataMissingDomain, kSourceFileNotFoundErrorCode, file.errorString()));
            return std::nullopt;
        }
        const QByteArray piece = file.read(std::min(client.settings().chunkBytes, size - offset));
        KLDriveReply reply = client.callOnce("PUT", session, { { QByteArrayLiteral("Content-Range"), contentRange(offset, piece.size(), size) } }, piece);
        const bool answered = !reply.isTransient();
        if (!answered && !isCancelled()) {
            if (failures >= client.settings().maximumRetries || !client.waitBeforeRetry(failures++)) {
                fail(client.errorOf(reply));
                return std::nullopt;
            }
            // What the session holds decides where the upload goes on.
            reply = client.callOnce("PUT", session, { { QByteArrayLiteral("Content-Range"), contentRange(0, 0, size) } });
            if (reply.isTransient())
                continue;
        }
        if (reply.status == 308) {
            const qint64 before = offset;
            offset = std::min(confirmedBytes(reply), size);
            // A session that takes nothing in would have the upload go round for ever.
            if (answered && offset <= before && !piece.isEmpty() && ++failures > client.settings().maximumRetries) {
                fail(KLDriveRestClient::malformedAnswerError());
                return std::nullopt;
            }
            reportProgress(size > 0 ? double(offset) / double(size) : 0.0);
            continue;
        }
        if (!reply.isSuccess()) {
            fail(client.errorOf(reply));
            return std::nullopt;
        }
        const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
        if (!answer.isObject()) {
            fail(KLDriveRestClient::malformedAnswerError());
            return std::nullopt;
        }
        reportProgress(1.0);
        return answer.object();
    }
}

void KLDrivelark::completeWith(const QVariantMap &info, const QJsonObject &file)
{
    const QString link = file.value(QStringLiteral("webViewLink")).toString();
    const QString document = info.value(kPublishDocumentKey).toString();
    QVariantMap result { { kShareURLAfterUpload, link }, { kGoogleDriveObject, file.toVariantMap() } };
    if (info.contains(kShareURLAfterUpload))
        result.insert(kCopyURLToClipBoard, info.value(kShareURLAfterUpload));
    if (!document.isEmpty()) {
        result.insert(kPublishDocumentKey, document);
        result.insert(document, link);
    }
    complete(result);
}
