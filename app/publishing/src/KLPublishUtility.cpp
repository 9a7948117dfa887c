/*
 * Answers questions about publishing sites and puts the addresses of published items on the
 * clipboard. Sites are looked up by identifier among the descriptors, numbered services in a fixed
 * table here. Something unknown yields default facts in both, so callers get empty texts and need
 * no check for null.
 */
#include "app/publishing/KLPublishUtility.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLSiteDescriptor.h"

#include "shared/sitecontract/KLSiteConstants.h"

#include "platform/foundation/Bundle.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QHash>
#include <QUrl>

namespace {

// The facts of a site; those of no site for one none describes.
KLSiteDescriptor::Facts siteFacts(const QString &siteId)
{
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    return site ? site->facts() : KLSiteDescriptor::Facts();
}

struct ServiceFacts
{
    QString name;
    QString documentTypeKey;
};

// Built at the first call and shared from then on. The numbers are the keys by which callers name
// a service, so they cannot be renumbered here alone.
const QHash<int, ServiceFacts> &services()
{
    static const QHash<int, ServiceFacts> facts = {
        { 111, { kMessages, kSiteTakesImagesOrVideos } },
        { 112, { kAirDrop, kSiteTakesImagesOrVideos } },
        { 113, { kTwitter, kSiteTakesImagesOrVideos } },
        { 114, { kFacebook, kSiteTakesImagesOrVideos } },
        { 115, { kFlickr, kSiteTakesImages } },
        { 116, { kVimeo, kSiteTakesVideos } },
    };
    return facts;
}

QString localized(const QString &key)
{
    return key.isEmpty() ? QString() : platform::Bundle::mainBundle().localizedString(key);
}

// What a site takes, in the words of the publishing texts.
QString documentType(const QString &key)
{
    // An empty key stays an empty text, which callers such as the error window test for to put in
    // their own wording.
    return key.isEmpty() ? QString() : publishingString(key);
}

} // namespace

int KLPublishUtility::mediaTypeSupprotedForSite(const QString &siteId)
{
    return siteFacts(siteId).mediaType;
}

QString KLPublishUtility::documentTypeSupprotedForSite(const QString &siteId)
{
    return documentType(siteFacts(siteId).documentTypeKey);
}

QString KLPublishUtility::siteNameForSite(const QString &siteId)
{
    return siteFacts(siteId).name;
}

QString KLPublishUtility::defaultAccountNameForSite(const QString &siteId)
{
    return localized(siteFacts(siteId).defaultAccountNameKey);
}

bool KLPublishUtility::isTOSRequiredForSite(const QString &siteId)
{
    return siteFacts(siteId).termsOfUse;
}

bool KLPublishUtility::isCustomPublishSupportedForSite(const QString &siteId)
{
    return siteFacts(siteId).customPublish;
}

bool KLPublishUtility::shouldRedirectToPreferencesOnZeroLocationForSite(const QString &siteId)
{
    return siteFacts(siteId).ownServer;
}

bool KLPublishUtility::shouldFetchSubMenusForSite(const QString &siteId)
{
    return siteFacts(siteId).listsFolders;
}

bool KLPublishUtility::shouldDeleteOnNoValidationForSite(const QString &)
{
    return true;
}

QString KLPublishUtility::siteNameForSSOSite(int service)
{
    // A number outside the table, such as 110, gives an empty name.
    return services().value(service).name;
}

QString KLPublishUtility::documentTypeSupprotedForSSOSite(int service)
{
    return documentType(services().value(service).documentTypeKey);
}

QString KLPublishUtility::clipboardTextForURLs(const QVariantMap &result, const QVariantList &selectedItems)
{
    // The result maps document keys to addresses and may hold one more map of the keys that can be
    // copied. Without that map all addresses pass; with it only the listed keys do, so an empty
    // map lets none through. For items a and b with only a listed, the text is the address of a.
    const bool restricted = result.contains(kURLCanbeCopied);
    const QVariantMap copiable = result.value(kURLCanbeCopied).toMap();
    QStringList addresses;
    for (const QVariant &item : selectedItems) {
        const QString key = item.toMap().value(kPublishDocumentKey).toString();
        const QString address = result.value(key).toString();
        if (address.isEmpty() || (restricted && !copiable.contains(key)))
            continue;
        // Tolerant reading accepts an address with a raw space, and the full encoding writes it
        // out as %20, so each line is one unbroken address.
        addresses.append(QUrl(address, QUrl::TolerantMode).toString(QUrl::FullyEncoded));
    }
    return addresses.join(u'\n');
}

void KLPublishUtility::addURLsToClipboard(const QVariantMap &result, const QVariantList &selectedItems)
{
    const QString text = clipboardTextForURLs(result, selectedItems);
    // With nothing to copy, what the user has on the clipboard is left there.
    if (text.isEmpty())
        return;
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard.clearContents();
    pasteboard.setString(text, QStringLiteral("text/plain"));
}
