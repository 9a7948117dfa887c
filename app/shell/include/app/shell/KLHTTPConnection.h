#pragma once

#include "shared/capturedocuments/KLCaptureInfo.h"

#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

// Reads a browser extension's image hand-over from an HTTP request (the form
// is described in docs/browser-handover.md): a POST to "/handover" with the
// hand-over token in "X-Pixmosa-Token", no Origin or an extension's own
// ("chrome-extension://…", "moz-extension://…"), and a JSON object with the
// image as Base64 under "image" and the optional texts "filename",
// "pageTitle", "imageUrl" and "metaDesc". A web page can neither send the
// token nor hide its origin, so it cannot hand anything over.
class KLHTTPConnection
{
public:
    inline static const QByteArray kTarget = QByteArrayLiteral("/handover");
    inline static const QByteArray kTokenHeader = QByteArrayLiteral("X-Pixmosa-Token");
    static constexpr qsizetype kMaximumBodyBytes = 32 * 1024 * 1024;

    // The hand-over dictionary: "image" holds the image file's bytes, the
    // texts their keys; or the answer that refuses the request.
    using Reading = std::variant<QVariantMap, platform::HttpResponse>;

    // The refusal of a request by its head alone: the method, path, origin,
    // token and type. The server asks before it keeps any of the body.
    static std::optional<platform::HttpResponse> checkHead(const platform::HttpRequest &head, const QByteArray &token);
    // The head checked again, then the body read.
    static Reading readHandOver(const platform::HttpRequest &request, const QByteArray &token);
    // The capture of a hand-over dictionary: its picture decoded within the
    // limits of every picture read from outside (platform::ImageIO), the
    // page's texts, and the document name its file name gives (not checked
    // here); or the answer that refuses a picture that cannot be read.
    static std::variant<KLCaptureInfo, platform::HttpResponse> captureOfHandOver(const QVariantMap &handOver);
    // The document name of a hand-over's file name: without its extension.
    static QString documentName(const QString &fileName);
    // A name that cannot be one file name: line breaks, ':', '/', NUL, "." or "..".
    static bool isInvalidName(const QString &name);
    static bool isExtensionOrigin(const QByteArray &origin);
};
