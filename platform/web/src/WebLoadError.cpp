/*
 * Turns the engine's load failures, and text that forms no address, into the program's errors,
 * with a description and the failing address in the user info.
 */
#include "platform/web/WebLoadError.h"

namespace platform {

namespace {

// The network stack's codes of the two failures the program tells apart.
constexpr qint64 kEngineInternetDisconnected = -106;
constexpr qint64 kEngineAborted = -3;

} // namespace

Error webLoadError(const WebLoadFailure &failure)
{
    using Kind = WebLoadFailure::Kind;
    if (failure.kind == Kind::Http)
        return {};
    qint64 code = failure.engineCode;
    QString description = failure.description;
    // Being stopped wins over the code: a Stopped failure with code -106 still becomes -999.
    // Otherwise -106 becomes -1009 and keeps the engine's description, and any other code, say -7,
    // passes unchanged.
    if (failure.kind == Kind::Stopped || code == kEngineAborted) {
        code = kWebLoadCancelled;
        description = QStringLiteral("The load was stopped.");
    } else if (code == kEngineInternetDisconnected) {
        code = kWebLoadNotConnectedToInternet;
    }
    if (description.isEmpty())
        description = QStringLiteral("The page could not be loaded.");
    return Error(kWebLoadErrorDomain, code,
                 { { kLocalizedDescriptionKey, description }, { kWebLoadFailingURLKey, failure.url.toString() } });
}

Error cannotShowURLError(const QString &text)
{
    // The text is stored as given, since there is no valid URL to take it from.
    return Error(kCannotShowURLErrorDomain, kCannotShowURLErrorCode,
                 { { kLocalizedDescriptionKey, kCannotShowURLErrorDomain }, { kWebLoadFailingURLKey, text } });
}

} // namespace platform
