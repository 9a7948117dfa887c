#pragma once

#include <QtGlobal>

// The codes of the errors the plug-ins build from the shared names: an error's
// domain is the name of the error (kNetworkConnectionError...) and its code
// the matching code below.
inline constexpr qint64 kMissingParamErrorCode = -1;
inline constexpr qint64 kNetworkConnectionErrorCode = -2;
inline constexpr qint64 kInternalErrorCode = -3;
inline constexpr qint64 kTimeOutErroCode = -4;
inline constexpr qint64 kVideoSizeExceedsErrorCode = -5;
inline constexpr qint64 kMaximumPlayDurationErrorCode = -6;
inline constexpr qint64 kInvalidVideoFormatErrorCode = -7;
inline constexpr qint64 kServiceTemporarilyUnavailableErrorCode = -8;
// The same value as the one above; which is meant follows from the domain.
inline constexpr qint64 kVideoFileDoesNotExistErrorCode = -8;
inline constexpr qint64 kBadRequestErrorCode = -9;
inline constexpr qint64 kFolderNameConflictErrorCode = 10;
inline constexpr qint64 kSourceFileNotFoundErrorCode = -550;
