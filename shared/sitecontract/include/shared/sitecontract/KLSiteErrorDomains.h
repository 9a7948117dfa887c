#pragma once

#include <QString>

// Error domains of publishing beside the error names of KLSiteConstants.h,
// which serve as domains too (kFolderNameConflictError, kDataMissingDomain,
// kVideoSizeExceedsError, kInvalidVideoFormatError...).

// The errors of the cloud drive's service (its JSON-RPC errors): what it
// refused. A failure of the service itself (5xx, or too many requests after
// every retry) is no refusal and has a domain of its own.
inline const QString kGoogleDrivePermissionError = QStringLiteral("GoogleDriveJSONRPCError");
inline const QString kGoogleDriveServiceError = QStringLiteral("GoogleDriveServiceError");

// A sign-in that ended without an answer: the user closed it.
inline const QString kLoginCanceledErrorDomain = QStringLiteral("Login canceled by user");
inline constexpr qint64 kLoginCanceledErrorCode = -1000;

// A remote folder name that is empty or holds "/", and a destination outside
// the server account's home folder; both domains are their code as text.
inline const QString kRemoteFolderNameErrorDomain = QStringLiteral("553");
inline constexpr qint64 kRemoteFolderNameErrorCode = 553;
inline const QString kOutsideHomeFolderErrorDomain = QStringLiteral("9");
inline constexpr qint64 kOutsideHomeFolderErrorCode = 9;

// The host's own: a request that no plug-in can serve ends with one of these
// instead of not at all.
inline const QString kPublishRequestErrorDomain = QStringLiteral("KLPublishRequestErrorDomain");
enum KLPublishRequestErrorCode : qint64 {
    kNoPluginForSiteErrorCode = 1,      // no plug-in serves the site
    kRequestTypeNotServedErrorCode = 2, // the site's plug-in does not offer that request
    kNoAddressErrorCode = 3,            // the account names no address to reach
    kAccountBusyErrorCode = 4,          // the account waits for another request of its site
};
