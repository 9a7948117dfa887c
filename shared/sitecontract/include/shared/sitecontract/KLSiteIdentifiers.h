#pragma once

#include <QString>

// The sites one can publish to, each named by a fixed host-like identifier.
// Accounts, the upload addresses of documents, the plug-ins' site information
// and the publishing requests are keyed by these values: they never change.
inline const QString kFTPSiteId = QStringLiteral("ftp.publish");
inline const QString kSFTPSiteId = QStringLiteral("sftp.publish");
inline const QString kFlickrSiteId = QStringLiteral("www.flickr.com");
inline const QString kYouTubeSiteId = QStringLiteral("www.youtube.com");
inline const QString kEverNoteSiteid = QStringLiteral("www.evernote.com");
inline const QString kTumblrSiteId = QStringLiteral("www.tumblr.com");
inline const QString kDropboxSiteID = QStringLiteral("www.dropbox.com");
inline const QString kGoogleDriveSiteId = QStringLiteral("drive.google.com");
inline const QString kFacebookSiteId = QStringLiteral("www.facebook.com");
inline const QString kTwitterSiteId = QStringLiteral("twitter.com");
inline const QString kVimeoSiteId = QStringLiteral("vimeo.com");
// The address the Sharing panes of the plug-in sites signed in to in the
// browser check through the proxy before a sign-in: the notes site's.
inline const QString kBrowserSignInCheckAddress = QStringLiteral("http://%1/").arg(kEverNoteSiteid);
// The desktop's own sharing services (KLSiteConstants.h): kAirDropSiteId, kMessagesSiteId.
