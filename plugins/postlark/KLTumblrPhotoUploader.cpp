/*
 * Posts one photo or movie as a multipart form. The body is first written to a temporary file,
 * with the source copied in pieces, so that a large movie is never held whole in memory. The
 * request is then signed and sent from that file, and reportPost turns the answer into the post's
 * address. File and type are checked before the temporary file is made.
 */
#include "KLTumblrPhotoUploader.h"

#include "KLTumblrService.h"
#include "KLTumblrSignIn.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QUrl>

namespace {

// 1,048,576 bytes, the most that is read from the source at a time.
constexpr qint64 kCopyChunk = 1 << 20;

// A file name as a header's quoted parameter: no quote, backslash or line break.
QByteArray quotedName(const QString &name)
{
    // The four characters are ASCII and never occur inside a longer UTF-8 sequence, so replacing
    // single bytes cannot break a letter. The name a"b.jpg is sent as "a_b.jpg".
    QByteArray text = name.toUtf8();
    for (const char forbidden : { '"', '\\', '\r', '\n' })
        text.replace(forbidden, '_');
    return '"' + text + '"';
}

QByteArray field(const QByteArray &boundary, const QByteArray &name, const QString &value)
{
    // The blank line separates the headers from the value, and the last line break lets the next
    // boundary start on a line of its own.
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value.toUtf8() + "\r\n";
}

platform::Error fileMissing(const QString &path)
{
    return platform::Error::make(kDataMissingDomain, kSourceFileNotFoundErrorCode, QStringLiteral("No file at %1").arg(path));
}

} // namespace

QString KLTumblrPhotoUploader::itemType(const QString &path)
{
    // "video/quicktime" gives "video", "image/png" gives "photo", and "application/pdf" gives the
    // empty string that performRequest refuses.
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    if (type.startsWith(QLatin1String("video/")))
        return QStringLiteral("video");
    if (type.startsWith(QLatin1String("image/")))
        return QStringLiteral("photo");
    return {};
}

QString KLTumblrPhotoUploader::uploadName(const QVariantMap &info)
{
    const QFileInfo file(info.value(kPublishImageUrl).toString());
    // Trimmed, so a name of blanks counts as none. " Sunset " with the file "x.jpg" gives
    // "Sunset.jpg".
    const QString name = info.value(kPublishImageName).toString().trimmed();
    if (name.isEmpty())
        return file.fileName();
    return file.suffix().isEmpty() ? name : QString(name + QLatin1Char('.') + file.suffix());
}

platform::Error KLTumblrPhotoUploader::writeBody(QIODevice &out, const QByteArray &boundary, const QVariantMap &info, const QString &type)
{
    const QString path = info.value(kPublishImageUrl).toString();
    // Opened before anything is written, so a missing file leaves out untouched.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileMissing(path);
    const QByteArray contentType = QMimeDatabase().mimeTypeForFile(path).name().toUtf8();
    out.write(field(boundary, "type", type));
    out.write(field(boundary, "caption", info.value(kPublishImageDescription).toString()));
    out.write("--" + boundary + "\r\nContent-Disposition: form-data; name=\"data\"; filename=" + quotedName(uploadName(info))
              + "\r\nContent-Type: " + contentType + "\r\n\r\n");
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kCopyChunk);
        // An empty chunk before the end is a failed read, and a short write may be a full disk;
        // both stop here, since a truncated body must not be posted.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return platform::Error::make(kInternalError, kInternalErrorCode, QStringLiteral("The post could not be prepared"));
    }
    // The two hyphens after the boundary mark the end of the whole form.
    out.write("\r\n--" + boundary + "--\r\n");
    return {};
}

void KLTumblrPhotoUploader::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QVariantMap info = requestInfo();
    const QString path = info.value(kPublishImageUrl).toString();
    // Also false for an empty path and for a directory.
    if (!QFileInfo(path).isFile()) {
        requestFailedWithError(fileMissing(path));
        return;
    }
    const QString type = itemType(path);
    if (type.isEmpty()) {
        requestFailedWithError(platform::Error::make(kInvalidVideoFormatError, kInvalidVideoFormatErrorCode, kInvalidVideoFormatError));
        return;
    }
    // The file is deleted when this object goes out of scope, so it must outlive the exchange
    // below, which reads it by name.
    QTemporaryFile body;
    // A random 64-bit number in base 36 has at most 13 digits, so the boundary stays within 20
    // characters. The header below must name the same one as the body.
    const QByteArray boundary = "pixmosa" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    if (!body.open()) {
        requestFailedWithError(platform::Error::make(kInternalError, kInternalErrorCode, QStringLiteral("No room for the post")));
        return;
    }
    if (const platform::Error error = writeBody(body, boundary, info, type); !error.isNull()) {
        requestFailedWithError(error);
        return;
    }
    // Closing flushes what is still buffered, so the exchange finds the complete body; the file
    // itself stays on disk.
    body.close();
    const QString blog = info.value(kBlogName).toString();
    // Encoded so that the name stays one path segment: "a/b" becomes "a%2Fb".
    const QUrl address = KLTumblrService::apiUrl(QStringLiteral("blog/%1/post").arg(QString::fromLatin1(QUrl::toPercentEncoding(blog))));
    const KLOAuth1Signer signer(KLTumblrService::userCredentials(mSignIn->session()));
    platform::HttpClientRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = address;
    request.bodyFile = body.fileName();
    request.headers.set(QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + boundary);
    // OAuth 1 leaves a multipart body out of the signature, so the method and address are enough.
    request.headers.set(QByteArrayLiteral("Authorization"), signer.authorization("POST", address));
    reportPost(exchange(std::move(request),
                        [this](qint64 sent, qint64 total) {
                            // Guards the division while the total is unknown or zero; 256 of 1024
                            // bytes sent gives 0.25.
                            if (total > 0) {
                                setProgress(double(sent) / double(total));
                                didCompleteRequestProgress(progress());
                            }
                        }),
               info, type);
}

void KLTumblrPhotoUploader::reportPost(const platform::Result<platform::HttpClientResponse> &exchanged, const QVariantMap &info,
                                       const QString &type)
{
    const auto response = KLTumblrService::responseOf(exchanged);
    if (!response.ok()) {
        endWithError(response.error());
        return;
    }
    const QString blogAddress = info.value(kTumblrBlogURL).toString();
    // The text form is preferred, and the number is used when there is none.
    const QJsonValue id = response->value(QStringLiteral("id_string")).isString() ? response->value(QStringLiteral("id_string"))
                                                                                  : response->value(QStringLiteral("id"));
    if (!id.isString() && !id.isDouble()) {
        requestFailedWithError(platform::Error::make(kInternalError, kInternalErrorCode, QStringLiteral("The post's answer names no post")));
        return;
    }
    // Converted as an integer, because a double would be written with an exponent: 123456789012
    // would become "1.23457e+11".
    const QString postId = id.isString() ? id.toString() : QString::number(id.toInteger());
    // The blog's address has to end in a slash: "B/" and post 42 give "B/post/42".
    const QString postAddress = type == QLatin1String("video") ? blogAddress : QStringLiteral("%1post/%2").arg(blogAddress, postId);
    const QString document = info.value(kPublishDocumentKey).toString();
    QVariantMap result { { kShareURLAfterUpload, postAddress } };
    // Without a document the answer holds the address alone, and no entry under an empty key.
    if (!document.isEmpty()) {
        result.insert(kPublishDocumentKey, document);
        result.insert(document, postAddress);
    }
    requestCompletedWithInfo(result);
}
