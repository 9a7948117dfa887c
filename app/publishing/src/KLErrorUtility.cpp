/*
 * Turns an error and a request type into the title and message shown to the user, or into a
 * one-line text for a failed upload. setErrorMessage and setUploadErrorMessage pick the site's
 * descriptor, and the functions for the photo sites, YouTube, FTP and SFTP hold the rules that map
 * codes and descriptions to string keys. Those rules are ordered: the first match wins, so moving
 * a test can change the text. The small helpers at the top look up and format the strings, and no
 * state is kept between calls.
 */
#include "app/publishing/KLErrorUtility.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLSiteDescriptor.h"

#include "QFReachability/QFReachability.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"

#include "platform/foundation/StringFormat.h"
#include "platform/network/SftpConnection.h"

#include <QHash>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSiteErrors, "pixmosa.publishing.errors")

namespace {

constexpr qint64 kHostUnreachableCode = -1004;
constexpr qint64 kNotConnectedCode = -1009;
constexpr qint64 kConnectionLostCode = -1005;

// Keys are looked up exactly as written, so unusual spelling and double spaces in the callers are
// part of the key. With no arguments the text is returned as stored and never goes through the
// formatter.
QString errorText(const QString &key, const QVariantList &arguments = {})
{
    const QString format = publishingString(key);
    return arguments.isEmpty() ? format : platform::formatString(format, arguments);
}

// The arguments reach the message only. A title that needs a value has to be built with errorText
// directly, as hostKeyTexts does for the host name.
KLErrorUtility::Texts errorPair(const QString &title, const QString &message, const QVariantList &arguments = {})
{
    return { errorText(title), errorText(message, arguments) };
}

QString appName()
{
    return KLAppInfo::appName();
}

// Of the three codes above, -1004 and -1009 count as unreachable and -1005 does not; youTubeTexts
// tests that one by itself.
bool unreachableCode(qint64 code)
{
    return code == kHostUnreachableCode || code == kNotConnectedCode;
}

KLErrorUtility::Texts networkPair(const QString &site)
{
    return errorPair(QStringLiteral("Network_error_title"), QStringLiteral("Network_error_message"), { appName(), site });
}

KLErrorUtility::Texts folderConflict()
{
    return errorPair(QStringLiteral("Folder Name Conflict Alert-Title"), QStringLiteral("Folder Name Conflict Alert-Body"));
}

// P4 to P10 of the photo and note sites, or none.
std::optional<KLErrorUtility::Texts> photoSiteCommonTexts(const QString &desc, qint64 type, const QString &site, bool permissionDenied)
{
    // An invalid upload authorisation is recognised here for type 5 only. With another type the
    // same description runs through the remaining tests and gives none, unless permissionDenied is
    // set.
    if (type == 5 && desc == kInvalidAuthError)
        return errorPair(QStringLiteral("Invalid Upload Auth error title"), QStringLiteral("Invalid Upload Auth error message"), { appName(), appName(), site });
    if (desc == kImageNotFoundError)
        return errorPair(QStringLiteral("export error title"), QStringLiteral("export error message"));
    if (desc == kInvalidUserError)
        return errorPair(QStringLiteral("Invalid user error title"), QStringLiteral("Invalid user  error message"), { appName(), site });
    if (desc == kMaxAlbumCountError)
        return errorPair(QStringLiteral("MaxCount error title"), QStringLiteral("MaxCount error message"));
    if (desc == kAlbumNotFoundError)
        return errorPair(QStringLiteral("Album Not Found error title"), QStringLiteral("Album Not Found error message"), { site });
    // The caller works this flag out, possibly from a code instead of the description. Since it is
    // tested after the descriptions above, an error described as kAlbumNotFoundError keeps its
    // album text even when its code also means permission denied.
    if (permissionDenied)
        return errorPair(QStringLiteral("Insufficient permission error title"), QStringLiteral("Insufficient permission  error message"), { appName(), site, site });
    if (desc == kUploadLimitError)
        return errorPair(QStringLiteral("Upload Limit error title"), QStringLiteral("Upload Limit error message"), { appName() });
    // None means that no shared text fits; photoSiteRequestTexts hands it on unchanged, so its
    // caller has to supply a fallback.
    return std::nullopt;
}

KLErrorUtility::Texts internalError(qint64 code, const QString &site)
{
    return errorPair(QStringLiteral("Internal error title"), QStringLiteral("Internal error message"), { code, site });
}

KLErrorUtility::Texts authInternalError(qint64 code, const QString &site)
{
    return errorPair(QStringLiteral("Internal error for auth title"), QStringLiteral("Internal error for auth message"), { code, site });
}

KLErrorUtility::Texts ftpNetworkPair()
{
    return errorPair(QStringLiteral("FTP Network error title"), QStringLiteral("FTP Network error message"), { appName() });
}

KLErrorUtility::Texts ftpInvalidServer()
{
    return errorPair(QStringLiteral("FTP Invalid Server Error Title"), QStringLiteral("FTP Invalid Server Error Message"));
}

// Finds the words anywhere in the description, whatever their case: "Could not resolve host:
// example" mentions "resolve host".
bool mentions(const QString &desc, const char *words)
{
    return desc.contains(QLatin1String(words), Qt::CaseInsensitive);
}

// A name that cannot be resolved points to a wrong server only if the internet can be reached;
// otherwise the connection itself is the likelier cause. Reachability is queried only after the
// description has matched.
bool cannotResolveWhileOnline(const QString &desc)
{
    return mentions(desc, "resolve host") && QFReachability::sharedReachability().isInternetReachable();
}

} // namespace

std::optional<KLErrorUtility::Texts> KLErrorUtility::photoSiteRequestTexts(const platform::Error &error, qint64 type, const QString &site,
                                                                           const PhotoSiteRules &rules)
{
    const QString desc = error.localizedDescription();
    // This has to come before the general type 1 answer below, which would otherwise take the
    // invalid authorisation too. Sites without the rule get the internal error text for it.
    if (rules.invalidAuthOnSignIn && type == 1 && desc == kInvalidAuthError)
        return errorPair(QStringLiteral("Invalid Auth error title"), QStringLiteral("Invalid Auth  error message"), { site, appName() });
    // Type 1 always gets an answer here, so none can be returned only for the other types.
    if (type == 1)
        return authInternalError(error.code(), site);
    // A code in the rules replaces the description test instead of adding to it. If the rule holds
    // 99, an error with code 99 is a denial whatever its description, while code 3 described as
    // kInsufficientPermissionError is not.
    const bool permissionDenied = rules.permissionDeniedCode ? error.code() == *rules.permissionDeniedCode : desc == kInsufficientPermissionError;
    return photoSiteCommonTexts(desc, type, site, permissionDenied);
}

KLErrorUtility::Texts KLErrorUtility::networkTexts(const QString &site)
{
    return networkPair(site);
}

KLErrorUtility::Texts KLErrorUtility::folderConflictTexts()
{
    return folderConflict();
}

KLErrorUtility::Texts KLErrorUtility::internalErrorTexts(qint64 code, const QString &site)
{
    return internalError(code, site);
}

KLErrorUtility::Texts KLErrorUtility::authInternalErrorTexts(qint64 code, const QString &site)
{
    return authInternalError(code, site);
}

// Goes to the pixmosa.publishing.errors category at info level, so logging rules can switch it on
// or off apart from other output.
void KLErrorUtility::logErrorCode(const QString &site, qint64 code)
{
    qCInfo(lcSiteErrors) << site << "error code" << code;
}

bool KLErrorUtility::isUnreachable(qint64 code)
{
    return unreachableCode(code);
}

QString KLErrorUtility::text(const QString &key, const QVariantList &arguments)
{
    return errorText(key, arguments);
}

KLErrorUtility::Texts KLErrorUtility::pair(const QString &title, const QString &message, const QVariantList &arguments)
{
    return errorPair(title, message, arguments);
}

KLErrorUtility::Texts KLErrorUtility::youTubeTexts(const platform::Error &error, qint64 type)
{
    const QString desc = error.localizedDescription();
    const qint64 code = error.code();
    // Each row holds the description to match, the title key, the message key and whether the
    // message takes the application name. The flag must agree with the stored text, because a row
    // marked false is returned unformatted.
    const QList<std::tuple<QString, QString, QString, bool>> byDescription = {
        { kNetworkConnectionError, QStringLiteral("Network_Disconnection"), QStringLiteral("Network_error_message_for_youtube"), true },
        { kInvalidUserError, QStringLiteral("Invalid user information title for youtube"), QStringLiteral("Invalid user informaton message for youtube"), false },
        { kServiceTemporarilyUnavailableError, QStringLiteral("Service temporarily unavailable error title for youtube"),
          QStringLiteral("Service temporarily unavailable error message for youtube"), false },
        { kBadRequestError, QStringLiteral("Bad Request error title"), QStringLiteral("Bad request error message"), false },
        { kVideoSizeExceedsError, QStringLiteral("Video size exceeds title"), QStringLiteral("Video size exceeds message"), true },
        { kMaximumPlayDurationError, QStringLiteral("Video exceeds maximim duration title"), QStringLiteral("Video exceeds maximum duration message"), true },
        { kInvalidVideoFormatError, QStringLiteral("Video unsupported format title"), QStringLiteral("Video unsupported format message"), true },
        { kVideoFileDoesNotExistError, QStringLiteral("Video file doesnot exists title"), QStringLiteral("Video file doesnot exists message"), false },
    };
    for (const auto &[name, title, message, withAppName] : byDescription) {
        if (desc == name)
            return errorPair(title, message, withAppName ? QVariantList { appName() } : QVariantList());
    }
    // A lost connection during type 1 keeps the authentication title but gets the timeout message.
    // It must stay ahead of the next test, which accepts every code for type 1.
    if (type == 1 && code == kConnectionLostCode)
        return errorPair(QStringLiteral("Internal error for auth title"), QStringLiteral("Youtube timeout error message"), { appName() });
    if (type == 1)
        return errorPair(QStringLiteral("Internal error for auth title"), QStringLiteral("Internal error message for youtube"), { code });
    return errorPair(QStringLiteral("Internal error title for youtube"), QStringLiteral("Internal error message for youtube"), { code });
}

// The code is considered first and the request type second. Types matter inside some cases, and
// again after the switch for codes that it does not list.
KLErrorUtility::Texts KLErrorUtility::ftpTexts(const platform::Error &error, qint64 type)
{
    const QString desc = error.localizedDescription();
    const qint64 code = error.code();
    // Chosen before the switch because codes 550 and 25 share it. Code 9 makes its own choice:
    // there type 5 gets the folder texts, which here go to the types other than 5.
    const Texts accessDenied = type == 5 ? errorPair(QStringLiteral("FTP Access Denied Error Title"), QStringLiteral("FTP Access Denied Error Message"))
                                         : errorPair(QStringLiteral("FTP Folder Access Denied Error Title"), QStringLiteral("FTP Folder Access Denied Error Message"));
    switch (code) {
    case 500:
    case 553:
        // Outside type 8 these two codes give an empty pair and do not reach the default texts
        // after the switch.
        return type == 8 ? errorPair(QStringLiteral("FTP Invalid Folder Creation error title"), QStringLiteral("FTP Invalid Folder Creation error message")) : Texts();
    case 550:
    case 25:
        return accessDenied;
    case 67:
        return errorPair(QStringLiteral("FTP Invalid Login Error Title"), QStringLiteral("FTP Invalid Login Error Message"));
    case 6:
    case 28:
    case 57:
    case 60:
    case 65:
        // These codes share one decision. Code 6 with "Could not resolve host" gives the invalid
        // server text while online and the network text while offline; a description without
        // "resolve host" gives the network text either way.
        return cannotResolveWhileOnline(desc) ? ftpInvalidServer() : ftpNetworkPair();
    case 5:
        return errorPair(QStringLiteral("Duplicate Folder error title"), QStringLiteral("Duplicate Folder error message"));
    case 7:
        return mentions(desc, "No route to host") ? ftpNetworkPair() : ftpInvalidServer();
    case 9:
        // The routing test precedes the type tests, so a missing route is reported as a network
        // problem for every type.
        if (mentions(desc, "No route to host"))
            return ftpNetworkPair();
        if (type == 5)
            return errorPair(QStringLiteral("FTP Folder Access Denied Error Title"), QStringLiteral("FTP Folder Access Denied Error Message"));
        if (type == 7)
            return errorPair(QStringLiteral("FTP File Fetch error title"), QStringLiteral("FTP File Fetch error message"));
        if (type == 8)
            return errorPair(QStringLiteral("FTP Folder Creation error title"), QStringLiteral("FTP Folder Creation error message"), { appName() });
        return {};
    case -550:
        return errorPair(QStringLiteral("FTP Source Not Found error title"), QStringLiteral("FTP Source Not Found error message"));
    default:
        break;
    }
    // Tested ahead of the types, so -2 during type 1 is shown as a network error and not as a
    // failed authentication.
    if (code == -2)
        return ftpNetworkPair();
    if (type == 1)
        return errorPair(QStringLiteral("FTP Default Authentication error title"), QStringLiteral("FTP Default Authentication error message"), { appName(), code });
    // Only codes unknown to the switch get this far. Code 99 with type 7 shows the internal error
    // with 99 in it, while with type 5 it falls to the default text, which carries no code.
    if (type == 7 || type == 8)
        return errorPair(QStringLiteral("FTP Internal error title"), QStringLiteral("FTP Internal error message"), { code });
    return errorPair(QStringLiteral("FTP Default error title"), QStringLiteral("FTP Default error message"), { appName() });
}

namespace {

// The server's identity, refused or not trusted: the server and the keys, in
// place of a network error.
std::optional<KLErrorUtility::Texts> hostKeyTexts(const platform::Error &error)
{
    // The codes compared below have their meaning only within this domain, since another domain
    // may use the same numbers for something else.
    if (error.domain() != platform::kSftpConnectionErrorDomain)
        return std::nullopt;
    // A key missing from the user info yields an empty string, so the text is still built, with a
    // blank in that place.
    const QString host = error.userInfo().value(platform::kSshHostNameKey).toString();
    const QString shown = error.userInfo().value(platform::kSshFingerprintKey).toString();
    // This is the one case that shows two fingerprints, the one the server presented and the one
    // already known, so that the user can compare them.
    if (error.code() == platform::kSshHostKeyChangedCode)
        return KLErrorUtility::Texts { errorText(QStringLiteral("SFTP Host Key Changed Title"), { host }),
                                       errorText(QStringLiteral("SFTP Host Key Changed Message"),
                                                 { host, shown, error.userInfo().value(platform::kSshKnownFingerprintKey) }) };
    if (error.code() == platform::kSshHostKeyRevokedCode)
        return KLErrorUtility::Texts { errorText(QStringLiteral("SFTP Host Key Revoked Title"), { host }),
                                       errorText(QStringLiteral("SFTP Host Key Revoked Message"), { host, shown }) };
    if (error.code() == platform::kSshHostRefusedCode)
        return KLErrorUtility::Texts { errorText(QStringLiteral("SFTP Host Not Trusted Title"), { host }),
                                       errorText(QStringLiteral("SFTP Host Not Trusted Message"), { host, shown }) };
    // Other errors of the same domain are ordinary SFTP failures and go on to the switch in
    // sftpTexts.
    return std::nullopt;
}

// The upload counterpart of hostKeyTexts: the same three codes, but one message without a title.
// The refused case names the host alone and leaves out the fingerprint.
std::optional<QString> hostKeyUploadMessage(const platform::Error &error)
{
    if (error.domain() != platform::kSftpConnectionErrorDomain)
        return std::nullopt;
    const QVariantMap &info = error.userInfo();
    if (error.code() == platform::kSshHostKeyChangedCode)
        return errorText(QStringLiteral("Host key changed error"),
                         { info.value(platform::kSshHostNameKey), info.value(platform::kSshFingerprintKey), info.value(platform::kSshKnownFingerprintKey) });
    if (error.code() == platform::kSshHostKeyRevokedCode)
        return errorText(QStringLiteral("Host key revoked error"), { info.value(platform::kSshHostNameKey), info.value(platform::kSshFingerprintKey) });
    if (error.code() == platform::kSshHostRefusedCode)
        return errorText(QStringLiteral("Host not trusted error"), { info.value(platform::kSshHostNameKey) });
    return std::nullopt;
}

} // namespace

KLErrorUtility::Texts KLErrorUtility::sftpTexts(const platform::Error &error, qint64 type)
{
    // Identity errors must be settled before the switch, whose default would present an unlisted
    // code as a network error and hide the reason for the refusal.
    if (const auto identity = hostKeyTexts(error))
        return *identity;
    switch (error.code()) {
    case 1:
        return errorPair(QStringLiteral("FTP Invalid Login Error Title"), QStringLiteral("FTP Invalid Login Error Message"));
    case 2:
    case 4:
        return ftpInvalidServer();
    case 5:
        return errorPair(QStringLiteral("Duplicate Folder error title"), QStringLiteral("Duplicate Folder error message"));
    // The text depends on what the path was wanted for. Types other than 8, 7 and 5 get an empty
    // pair.
    case 6:
        if (type == 8)
            return errorPair(QStringLiteral("SFTP No Path Folder Creation Title"), QStringLiteral("SFTP No Path Folder Creation message"), { appName() });
        if (type == 7)
            return errorPair(QStringLiteral("SFTP No Path Title"), QStringLiteral("SFTP No Path message"), { appName() });
        if (type == 5)
            return errorPair(QStringLiteral("SFTP No Path Upload Title"), QStringLiteral("SFTP No Path Upload message"), { appName() });
        return {};
    case 7:
        return errorPair(QStringLiteral("FTP Access Denied Error Title"), QStringLiteral("FTP Access Denied Error Message"));
    case 8:
    case 9:
    case 12:
        return errorPair(QStringLiteral("SFTP Internal error Title"), QStringLiteral("SFTP Internal error message"), { error.code() });
    case 10:
        return errorPair(QStringLiteral("SFTP Server Problem error Title"), QStringLiteral("SFTP Server Problem error message"), { error.code() });
    case -550:
        return errorPair(QStringLiteral("FTP Source Not Found error title"), QStringLiteral("FTP Source Not Found error message"));
    // Unlisted codes, 3 and 11 among them, count as network trouble here. sftpUploadMessage works
    // the other way round: it lists 3 and 11 as network errors and calls unlisted codes internal.
    default:
        return errorPair(QStringLiteral("SFTP Network error title"), QStringLiteral("SFTP Network error message"), { appName() });
    }
}

void KLErrorUtility::setErrorMessage(Texts &texts, const platform::Error &error, const QString &siteId, qint64 requestType)
{
    // Without a descriptor for the site the texts stay as the caller passed them, so the caller
    // should fill in a sensible pair beforehand.
    if (const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId))
        texts = site->errorTexts(error, requestType);
}

QString KLErrorUtility::sftpUploadMessage(const platform::Error &error)
{
    // As in sftpTexts, identity comes first; the table lookup would otherwise reduce such an error
    // to a general message.
    if (const auto identity = hostKeyUploadMessage(error))
        return *identity;
    // Codes 8, 9 and 12 have no row because the fallback key below already gives them the internal
    // error text. Every text listed here must work without arguments, since the lookup passes
    // none.
    const QHash<qint64, QString> keys = {
        { 1, QStringLiteral("Invalid login credential error") },
        { 2, QStringLiteral("Invalid server error") },
        { 4, QStringLiteral("Invalid server error") },
        { 3, QStringLiteral("Network connection error for upload") },
        { 11, QStringLiteral("Network connection error for upload") },
        { 5, QStringLiteral("Duplicate Folder error title") },
        { 6, QStringLiteral("Invalid path error") },
        { 7, QStringLiteral("Insufficient access privileges") },
        { 10, QStringLiteral("Server problem error") },
        { -550, QStringLiteral("File missing error for upload") },
    };
    return errorText(keys.value(error.code(), QStringLiteral("Internal error for upload")));
}

QString KLErrorUtility::ftpUploadMessage(const platform::Error &error)
{
    const QString desc = error.localizedDescription();
    const qint64 code = error.code();
    // The same five codes and the same online check as in ftpTexts, so the alert and the upload
    // message agree on whether the server or the network is to blame.
    if (QList<qint64> { 6, 28, 57, 60, 65 }.contains(code))
        return errorText(cannotResolveWhileOnline(desc) ? QStringLiteral("Invalid server error") : QStringLiteral("Network connection error for upload"));
    // Codes 7 and 9 also have rows in the table below, so a missing route has to be caught first.
    // Code 7 without that phrase becomes "Invalid server error", and code 9 "Access denied error".
    if ((code == 7 || code == 9) && mentions(desc, "No route to host"))
        return errorText(QStringLiteral("Network connection error for upload"));
    const QHash<qint64, QString> keys = {
        { 5, QStringLiteral("Duplicate Folder error title") },
        { 9, QStringLiteral("Access denied error") },
        { 7, QStringLiteral("Invalid server error") },
        { 25, QStringLiteral("Access denied error") },
        { 67, QStringLiteral("Invalid login credential error") },
        { 500, QStringLiteral("File missing error for upload") },
        { -550, QStringLiteral("File missing error for upload") },
        { 550, QStringLiteral("Access denied error") },
    };
    // A code without a row, such as 553, ends as the internal upload error.
    return errorText(keys.value(code, QStringLiteral("Internal error for upload")));
}

QString KLErrorUtility::youTubeUploadMessage(const platform::Error &error)
{
    const QString desc = error.localizedDescription();
    // Only messages without arguments fit this table. The two descriptions whose texts name
    // YouTube are tested after the loop, where arguments can be passed.
    const QList<std::pair<QString, QString>> byDescription = {
        { kNetworkConnectionError, QStringLiteral("Network connection error for upload") },
        { kServiceTemporarilyUnavailableError, QStringLiteral("Service Temporarily Unavailable") },
        { kBadRequestError, QStringLiteral("Bad Request error title") },
        { kVideoSizeExceedsError, QStringLiteral("Video size exceeds") },
        { kMaximumPlayDurationError, QStringLiteral("Maximum play duration for video") },
        { kVideoFileDoesNotExistError, QStringLiteral("File missing error for upload") },
    };
    for (const auto &[name, key] : byDescription) {
        if (desc == name)
            return errorText(key);
    }
    if (desc == kInvalidUserError)
        return errorText(QStringLiteral("Auth error for upload"), { appName(), QStringLiteral("YouTube") });
    if (desc == kInvalidVideoFormatError)
        return errorText(QStringLiteral("Unsupported video format"), { QStringLiteral("YouTube") });
    // Neither the code nor a request type is consulted, so any description not matched above ends
    // here.
    return errorText(QStringLiteral("Internal error for upload"));
}

void KLErrorUtility::setUploadErrorMessage(QString &message, const platform::Error &error, const QString &siteId)
{
    // Works like setErrorMessage: the message is overwritten only when the site has a descriptor.
    if (const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId))
        message = site->uploadErrorMessage(error);
}
