/*
 * Turns error codes into Error values with a sentence for the user, and screens a request before
 * it is sent. The other functions pick a code and a sentence, and httpError() packs both with the
 * reason. requestRefusal() stops at the first fault it meets, so its caller learns one reason at a
 * time.
 */
#include "HttpErrors.h"

#include "HttpSyntax.h"

#include <QFileInfo>

namespace platform {

Error httpError(HttpClientErrorCode code, const QString &description, const QString &reason)
{
    QVariantMap info { { kLocalizedDescriptionKey, description } };
    // An empty reason is left out, so a lookup of the failure reason finds no key rather than an
    // empty text.
    if (!reason.isEmpty())
        info.insert(kLocalizedFailureReasonKey, reason);
    return Error(kHttpClientErrorDomain, code, info);
}

Error transportError(HttpClientErrorCode code, const QString &server, const QString &reason)
{
    switch (code) {
    case kHttpTimedOut: return httpError(code, QStringLiteral("The server did not answer in time."), reason);
    case kHttpCancelled: return httpError(code, QStringLiteral("The transfer was cancelled."), reason);
    case kHttpTlsFailed: return httpError(code, QStringLiteral("The identity of “%1” could not be verified.").arg(server), reason);
    case kHttpTooManyRedirects:
        return httpError(code, QStringLiteral("“%1” sent the request on too many times.").arg(server), reason);
    case kHttpRedirectRefused:
        return httpError(code, QStringLiteral("“%1” sent the request on to a less safe place.").arg(server), reason);
    case kHttpProtocolError: return httpError(code, QStringLiteral("The answer of “%1” could not be read.").arg(server), reason);
    case kHttpProxyFailed:
        return httpError(code, QStringLiteral("The proxy did not pass the request on to “%1”.").arg(server), reason);
    // A code without a case of its own leaves as kHttpConnectionFailed, with the sentence below;
    // the code passed in is not kept.
    default: break;
    }
    return httpError(kHttpConnectionFailed, QStringLiteral("“%1” could not be reached.").arg(server), reason);
}

Error bodyFileError(const QString &path, const QString &reason)
{
    return httpError(kHttpBodyUnreadable, QStringLiteral("The file “%1” could not be read.").arg(QFileInfo(path).fileName()), reason);
}

Error responseFileError(const QString &path, const QString &reason)
{
    Error error = httpError(kHttpFileNotWritten,
                            QStringLiteral("The download could not be saved as “%1”.").arg(QFileInfo(path).fileName()), reason);
    QVariantMap info = error.userInfo();
    // The sentence shows just the file's name; the full path travels under this key.
    info.insert(kFilePathErrorKey, path);
    return Error(error.domain(), error.code(), info);
}

namespace {
bool isFieldValue(QByteArrayView text)
{
    // A value such as “a”, CR, LF, “X: b” would go out as two header lines, so a break anywhere
    // refuses it. An empty value passes.
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}
} // namespace

Error requestRefusal(const HttpClientRequest &request)
{
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || (scheme != u"http" && scheme != u"https") || request.url.host().isEmpty())
        return httpError(kHttpInvalidRequest, QStringLiteral("The address “%1” cannot be reached.").arg(request.url.toDisplayString()),
                         QStringLiteral("Only http and https addresses are taken."));
    if (!isHttpToken(request.method))
        return httpError(kHttpInvalidRequest, QStringLiteral("The request cannot be sent."),
                         QStringLiteral("Its method is not a word of HTTP."));
    for (const HttpHeaders::Field &field : request.headers.fields()) {
        if (!isHttpToken(field.first) || !isFieldValue(field.second))
            return httpError(kHttpInvalidRequest, QStringLiteral("The request cannot be sent."),
                             QStringLiteral("Its header field “%1” is malformed.").arg(QString::fromLatin1(field.first)));
    }
    return {};
}

} // namespace platform
