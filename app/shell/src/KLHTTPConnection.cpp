/*
 * Checks a picture handed over by a browser extension as an HTTP request and turns it into capture
 * data. checkHead() judges the request line and headers, readHandOver() calls it first and then
 * unpacks the JSON body into a map, and captureOfHandOver() decodes the picture from that map.
 * Each step returns either its result or the response that refuses the request. No state is kept
 * between requests.
 */
#include "app/shell/KLHTTPConnection.h"

#include "platform/graphics/ImageIO.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Optional fields of the body. Other keys, apart from "image", are ignored.
const QStringList kTextKeys
    = { QStringLiteral("filename"), QStringLiteral("pageTitle"), QStringLiteral("imageUrl"), QStringLiteral("metaDesc") };

// Compares without stopping at the first difference, so the time taken tells nothing of the token.
bool sameToken(const QByteArray &given, const QByteArray &token)
{
    // An empty expected token matches nothing, so a request without the header cannot pass when no
    // token is set.
    if (token.isEmpty() || given.size() != token.size())
        return false;
    unsigned char difference = 0;
    // Each differing bit stays set in the result, so one unequal byte anywhere leaves it non-zero.
    for (qsizetype i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ token.at(i));
    return difference == 0;
}

platform::HttpResponse refusal(int status, const QString &reason)
{
    return platform::HttpResponse::error(status, reason);
}

} // namespace

bool KLHTTPConnection::isExtensionOrigin(const QByteArray &origin)
{
    return origin.startsWith("chrome-extension://") || origin.startsWith("moz-extension://");
}

// Needs only the head, not the body. The first failing test decides the status, so a wrong path
// gives 404 even when the token is wrong too. No value means the request may go on.
std::optional<platform::HttpResponse> KLHTTPConnection::checkHead(const platform::HttpRequest &head, const QByteArray &token)
{
    if (head.method == "OPTIONS")
        return refusal(403, QStringLiteral("requests from other origins are refused"));
    if (head.target != kTarget)
        return refusal(404, QStringLiteral("nothing is served here"));
    if (head.method != "POST")
        return refusal(405, QStringLiteral("only POST is taken"));
    // A request without an Origin header passes this test and still has to show the token.
    if (head.hasHeader("origin") && !isExtensionOrigin(head.header("origin")))
        return refusal(403, QStringLiteral("requests from other origins are refused"));
    if (!sameToken(head.header(kTokenHeader), token))
        return refusal(403, QStringLiteral("the hand-over token is missing or wrong"));
    // Parameters are cut off before comparing, so "Application/JSON; charset=utf-8" is accepted. A
    // missing header leaves an empty text and is refused.
    if (head.header("content-type").split(';').first().trimmed().toLower() != "application/json")
        return refusal(415, QStringLiteral("the body must be JSON"));
    return std::nullopt;
}

KLHTTPConnection::Reading KLHTTPConnection::readHandOver(const platform::HttpRequest &request, const QByteArray &token)
{
    if (std::optional<platform::HttpResponse> refused = checkHead(request, token))
        return *refused;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return refusal(400, QStringLiteral("the body is not a JSON object"));
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("image")).isString())
        return refusal(400, QStringLiteral("\"image\" must hold the image as Base64"));
    // Decoding stops with an empty result at the first bad character, so the check below catches
    // both broken Base64 and an empty string.
    const QByteArray image = QByteArray::fromBase64(object.value(QStringLiteral("image")).toString().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (image.isEmpty())
        return refusal(400, QStringLiteral("\"image\" is not Base64"));

    QVariantMap handOver { { QStringLiteral("image"), image } };
    for (const QString &key : kTextKeys) {
        const QJsonValue value = object.value(key);
        // An absent key and an explicit null are treated alike: the key is left out of the map and
        // later reads as an empty text.
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString())
            return refusal(400, QStringLiteral("\"%1\" must be a text").arg(key));
        handOver.insert(key, value.toString());
    }
    return handOver;
}

// Expects the map made by readHandOver(). Bytes that are Base64 but not a readable picture are
// refused here with the decoder's own message.
std::variant<KLCaptureInfo, platform::HttpResponse> KLHTTPConnection::captureOfHandOver(const QVariantMap &handOver)
{
    const platform::Result<QImage> image = platform::ImageIO::readData(handOver.value(QStringLiteral("image")).toByteArray());
    if (!image)
        return refusal(400, image.error().localizedDescription());
    KLCaptureInfo capture;
    capture.capturedImage = *image;
    capture.webPageName = handOver.value(QStringLiteral("pageTitle")).toString();
    capture.captureTitle = capture.webPageName;
    capture.captureURL = handOver.value(QStringLiteral("imageUrl")).toString();
    capture.captureDescription = handOver.value(QStringLiteral("metaDesc")).toString();
    capture.webDocumentName = documentName(handOver.value(QStringLiteral("filename")).toString());
    return capture;
}

// Drops the last extension: "photo.png" gives "photo" and "a.tar.gz" gives "a.tar". A leading dot
// is no extension, so ".png" and "a/.png" stay whole, as does "a.b/c", whose dot belongs to the
// folder.
QString KLHTTPConnection::documentName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    return dot > 0 && dot > slash + 1 ? fileName.left(dot) : fileName;
}

// Refuses the two folder names "." and ".." and any name holding a line break, colon, slash or
// null character. An empty name is not reported as invalid.
bool KLHTTPConnection::isInvalidName(const QString &name)
{
    static const QString forbidden = QStringLiteral("\n\r:/") + QChar(u'\0');
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return true;
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return forbidden.contains(c); });
}
