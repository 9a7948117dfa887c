#include "app/publishing/KLPublishUtility.h"

#include "KLPublishingStrings.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/Bundle.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QHash>
#include <QUrl>

namespace {

struct SiteFacts
{
    int mediaType;
    QString documentTypeKey;
    QString defaultAccountNameKey;
    QString name;
    bool termsOfUse;
    bool customPublish;
};

const QString kImages = QStringLiteral("images");
const QString kVideos = QStringLiteral("videos");
const QString kImagesOrVideos = QStringLiteral("imagesorvideos");

const QHash<QString, SiteFacts> &sites()
{
    static const QHash<QString, SiteFacts> facts = {
        { kFlickrSiteId, { 0, kImages, kDefaultFlickrAccountName, kFlickr, true, true } },
        { kYouTubeSiteId, { 1, kVideos, kDefaultYouTubeAcccountName, kYouTube, true, true } },
        { kFTPSiteId, { 2, kImagesOrVideos, kDefaultFTPAccountName, kFTP, false, false } },
        { kSFTPSiteId, { 2, kImagesOrVideos, kDefaultSFTPAccountName, kSFTP, false, false } },
        { kEverNoteSiteid, { 2, kImagesOrVideos, kDefaultEvernoteAccountName, kEvernote, false, true } },
        { kTumblrSiteId, { 2, kImagesOrVideos, kDefaulttumblrAccountName, kTumblr, false, true } },
        { kDropboxSiteID, { 2, kImagesOrVideos, kDefaultDropboxAccountName, kDropbox, false, true } },
        { kGoogleDriveSiteId, { 2, kImagesOrVideos, kDefaultGoogleDriveAccountName, kGoogleDrive, false, true } },
    };
    return facts;
}

struct ServiceFacts
{
    QString name;
    QString documentTypeKey;
};

const QHash<int, ServiceFacts> &services()
{
    static const QHash<int, ServiceFacts> facts = {
        { 111, { kMessages, kImagesOrVideos } },
        { 112, { kAirDrop, kImagesOrVideos } },
        { 113, { kTwitter, kImagesOrVideos } },
        { 114, { kFacebook, kImagesOrVideos } },
        { 115, { kFlickr, kImages } },
        { 116, { kVimeo, kVideos } },
    };
    return facts;
}

QString localized(const QString &key)
{
    return key.isEmpty() ? QString() : platform::Bundle::mainBundle().localizedString(key);
}

// What a site takes, in the publishing texts' words.
QString documentType(const QString &key)
{
    return key.isEmpty() ? QString() : publishingString(key);
}

} // namespace

int KLPublishUtility::mediaTypeSupprotedForSite(const QString &siteId)
{
    return sites().value(siteId, { kImagesOnly, {}, {}, {}, false, false }).mediaType;
}

QString KLPublishUtility::documentTypeSupprotedForSite(const QString &siteId)
{
    return documentType(sites().value(siteId).documentTypeKey);
}

QString KLPublishUtility::siteNameForSite(const QString &siteId)
{
    return sites().value(siteId).name;
}

QString KLPublishUtility::defaultAccountNameForSite(const QString &siteId)
{
    return localized(sites().value(siteId).defaultAccountNameKey);
}

bool KLPublishUtility::isTOSRequiredForSite(const QString &siteId)
{
    return sites().value(siteId).termsOfUse;
}

bool KLPublishUtility::isCustomPublishSupportedForSite(const QString &siteId)
{
    return sites().value(siteId).customPublish;
}

bool KLPublishUtility::shouldRedirectToPreferencesOnZeroLocationForSite(const QString &siteId)
{
    return siteId == kFTPSiteId || siteId == kSFTPSiteId;
}

bool KLPublishUtility::shouldFetchSubMenusForSite(const QString &siteId)
{
    return siteId != kYouTubeSiteId;
}

bool KLPublishUtility::shouldDeleteOnNoValidationForSite(const QString &)
{
    return true;
}

QString KLPublishUtility::siteNameForSSOSite(int service)
{
    return services().value(service).name;
}

QString KLPublishUtility::documentTypeSupprotedForSSOSite(int service)
{
    return documentType(services().value(service).documentTypeKey);
}

QString KLPublishUtility::clipboardTextForURLs(const QVariantMap &result, const QVariantList &selectedItems)
{
    const bool restricted = result.contains(kURLCanbeCopied);
    const QVariantMap copiable = result.value(kURLCanbeCopied).toMap();
    QStringList addresses;
    for (const QVariant &item : selectedItems) {
        const QString key = item.toMap().value(kPublishDocumentKey).toString();
        const QString address = result.value(key).toString();
        if (address.isEmpty() || (restricted && !copiable.contains(key)))
            continue;
        addresses.append(QUrl(address, QUrl::TolerantMode).toString(QUrl::FullyEncoded));
    }
    return addresses.join(u'\n');
}

void KLPublishUtility::addURLsToClipboard(const QVariantMap &result, const QVariantList &selectedItems)
{
    const QString text = clipboardTextForURLs(result, selectedItems);
    if (text.isEmpty())
        return;
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard.clearContents();
    pasteboard.setString(text, QStringLiteral("text/plain"));
}
