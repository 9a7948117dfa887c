#pragma once

#include <QString>

// Keys of request information and of results that the plug-ins and the
// accounts share beside those of KLSiteConstants.h.

// Of an upload item.
inline const QString kPublishImageTag = QStringLiteral("PublishImageTag");
inline const QString kPublishThumbnailImage = QStringLiteral("kPublishThumbnailImage");

// The account's link options, handed with every upload (with
// "CopyCaptureToClipBoard", which the application reads itself).
inline const QString kCopyURLToClipBoard = QStringLiteral("CopyURLToClipBoard");
inline const QString kOpenURLAfterPublishing = QStringLiteral("OpenURLAfterPublishing");

// The window a video site's sign-in attaches to.
inline const QString kYoutubeWindow = QStringLiteral("kYoutubeWindow");

// A plug-in's site information (getSiteInfo) holds kSiteURL (the site's
// identifier), kSiteName and kPublishSiteIdKey.
