#pragma once

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include <QString>
#include <QVariantList>

// Posted with the document before publishing reads its name, notes and tags,
// so that what is being typed about it is written first.
inline const QString kDocWillPublishNotification = QStringLiteral("DocWillPublishNotification");

// The keys of an account's information beside those of the site contract.
inline const QString kIsValidated = QStringLiteral("isValid");
inline const QString KProtocolURL = QStringLiteral("ProtocolURL");
inline const QString kProtocolPortNumber = QStringLiteral("ProtocolPortNumber");
inline const QString kAppendPathsToBaseURL = QStringLiteral("AppendPathsToBaseURL");
inline const QString kDefaultImageFormat = QStringLiteral("DefaultImageFormat");

// The single server account of an older version, moved into the list once:
// its site ("FTP" or a site identifier), name, address, user name and id.
inline const QString kUploadProtocolDetails = QStringLiteral("UploadDetails");
inline const QString kSiteIdentifier = QStringLiteral("Identifier");

class KLPublishSites
{
public:
    // One information map per site, read from the bundle resource
    // "SiteInfo.plist" in the order FTP, SFTP, Flickr, YouTube, Evernote,
    // Tumblr, Dropbox, Google Drive: what a new account of the site starts
    // with. Empty when the resource is missing or unreadable.
    static QVariantList getPublishSiteInfo();
};
