#pragma once

#include "platform/foundation/Error.h"

#include <QUrl>

namespace platform {

// The load errors of web views, in the program's terms. The engine's codes
// are the network stack's own (negative numbers); two of them, which the
// program tells apart, are mapped once, here: no connection to the
// internet and a load that was stopped.
inline const QString kWebLoadErrorDomain = QStringLiteral("pixmosa.platform.WebLoad");
// The user info key of the address that failed.
inline const QString kWebLoadFailingURLKey = QStringLiteral("NSErrorFailingURLStringKey");

enum WebLoadErrorCode : qint64 {
    kWebLoadNotConnectedToInternet = -1009,
    kWebLoadCancelled = -999,
};

// A view's own error for text that forms no address: its domain and its
// description are the same words.
inline const QString kCannotShowURLErrorDomain = QStringLiteral("Cannot show URL");
inline constexpr qint64 kCannotShowURLErrorCode = 100;

// What the engine says of a failed main-frame load.
struct WebLoadFailure
{
    enum class Kind {
        Stopped, // the load was stopped before it ended
        Connection,
        Dns,
        Certificate,
        Http, // the server answered with an error status and a page of its own
        Internal,
    };
    Kind kind = Kind::Internal;
    qint64 engineCode = 0;
    QString description;
    QUrl url;
};

// The error of the failure; the null error for an HTTP error status, whose
// page the view shows like any other.
Error webLoadError(const WebLoadFailure &failure);
Error cannotShowURLError(const QString &text);

} // namespace platform
