#pragma once

#include "KLDriveRequest.h"

#include <QFile>
#include <QJsonObject>

#include <optional>

// Uploads the file at kPublishImageUrl into the folder kGoogleDriveObjectId
// (the top of the drive when empty) by the drive's resumable protocol: a
// session started with the file's name, type and parents, then the file in
// pieces of the settings' size, each sent with its Content-Range. Where a
// piece is cut off or answered 429 or 5xx, the upload asks the session how
// much it holds and goes on from there, waiting longer each time, up to the
// settings' limit. Answers {kCopyURLToClipBoard: the information's
// kShareURLAfterUpload, kShareURLAfterUpload: the file's web link,
// kPublishDocumentKey: the document key, <document key>: the web link,
// kGoogleDriveObject: the file the service answered}.
class KLDrivelark : public KLDriveRequest
{
protected:
    void run(KLDriveRestClient &client, const QVariantMap &info) override;

private:
    // The session's address, or none with the failure reported.
    std::optional<QUrl> startSession(KLDriveRestClient &client, const QVariantMap &info, const QString &path,
                                     const QString &mimeType, qint64 size);
    // The service's file once every byte is in, or none with the failure reported.
    std::optional<QJsonObject> sendFile(KLDriveRestClient &client, const QUrl &session, QFile &file);
    void completeWith(const QVariantMap &info, const QJsonObject &file);
};
