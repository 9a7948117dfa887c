#pragma once

#include <QString>
#include <QVariantList>

// The sites one can publish to, each named by a fixed host-like identifier.
// Accounts, the upload addresses of documents and the publishing requests are
// keyed by these values: they never change.
inline const QString kFTPSiteId = QStringLiteral("ftp.publish");
inline const QString kSFTPSiteId = QStringLiteral("sftp.publish");
inline const QString kFlickrSiteId = QStringLiteral("www.flickr.com");
inline const QString kYouTubeSiteId = QStringLiteral("www.youtube.com");
inline const QString kEverNoteSiteid = QStringLiteral("www.evernote.com");
inline const QString kTumblrSiteId = QStringLiteral("www.tumblr.com");
inline const QString kDropboxSiteID = QStringLiteral("www.dropbox.com");
inline const QString kGoogleDriveSiteId = QStringLiteral("drive.google.com");

// Posted with the document before publishing reads its name, notes and tags,
// so that what is being typed about it is written first.
inline const QString kDocWillPublishNotification = QStringLiteral("DocWillPublishNotification");

// The keys of an account's information.
inline const QString kPublishSiteIdKey = QStringLiteral("PublishSiteId");
inline const QString kAccountIdKey = QStringLiteral("AccountIdKey");
inline const QString kAccountName = QStringLiteral("AccountName");
inline const QString kIsValidated = QStringLiteral("isValid");
inline const QString kOpenURLAfterPublishing = QStringLiteral("OpenURLAfterPublishing");
inline const QString kSiteName = QStringLiteral("SiteName");

class KLPublishSites
{
public:
    // One information map per site, read from the bundle resource
    // "SiteInfo.plist" in the order FTP, SFTP, Flickr, YouTube, Evernote,
    // Tumblr, Dropbox, Google Drive: what a new account of the site starts
    // with. Empty when the resource is missing or unreadable.
    static QVariantList getPublishSiteInfo();
    // Whether accounts of the site can be kept (Flickr's cannot: it publishes
    // through the desktop's own sharing).
    static bool hasAccounts(const QString &siteId);
};
