// The photo site: albums, its terms agreed to before the first publish; its
// accounts are made elsewhere than the Sharing pane.

#include "app/publishing/KLSiteDescriptor.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

#include <QList>
#include <utility>

// Works mainly from error descriptions: the network and upload tests below compare the text of the
// error, not its code. It overrides neither the publish form nor the link question, so the base
// class answers those.
class KLFlickrSite : public KLSiteDescriptor
{
public:
    // Takes images alone, hence mediaType 0 and kSiteTakesImages where the other sites have 2 and
    // images or videos. The shareCode (1) and the menuTag (3) are separate numbers and must not be
    // taken for each other.
    KLFlickrSite()
        : KLSiteDescriptor({ .siteId = kFlickrSiteId,
                             .name = kFlickr,
                             .mediaType = 0,
                             .documentTypeKey = kSiteTakesImages,
                             .defaultAccountNameKey = kDefaultFlickrAccountName,
                             .accountIcon = QStringLiteral("flickrIcon.png"),
                             .shareCode = 1,
                             .menuTag = 3,
                             .termsOfUse = true,
                             .customPublish = true,
                             .fetchesAlbums = true,
                             .accountChecked = true,
                             .offeredInSharingPane = false,
                             .afterPublishingKey = QStringLiteral("AFTER_PUBLISHING_PHOTOS"),
                             .termsKey = QStringLiteral("TOS_Flickr"),
                             .openURLAfterPublishing = true })
    {
    }

    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        const QString &site = facts().name;
        if (error.localizedDescription() == kNetworkConnectionError)
            return KLErrorUtility::networkTexts(site);
        // The empty braces take the default options; an empty result leads on to the internal
        // error texts, chosen by code.
        if (const auto texts = KLErrorUtility::photoSiteRequestTexts(error, requestType, site, {}))
            return *texts;
        return KLErrorUtility::internalErrorTexts(error.code(), site);
    }

    QString uploadErrorMessage(const platform::Error &error) const override
    {
        const QString desc = error.localizedDescription();
        if (desc == kNetworkConnectionError)
            return KLErrorUtility::text(QStringLiteral("Network connection error for upload"));
        // Three different failures share one text, since each is a matter of the account.
        if (desc == kInvalidAuthError || desc == kInvalidUserError || desc == kInsufficientPermissionError)
            return KLErrorUtility::text(QStringLiteral("Auth error for upload"), { KLAppInfo::appName(), QStringLiteral("Flickr") });
        // Pairs of an error description and the key of its text. To give another upload error its
        // own message, add a pair here; an unlisted one ends at the internal error text below.
        const QList<std::pair<QString, QString>> byDescription = {
            { kImageNotFoundError, QStringLiteral("File missing error for upload") },
            { kMaxAlbumCountError, QStringLiteral("Maximum album count error") },
            { kAlbumNotFoundError, QStringLiteral("Album not found error") },
            { kUploadLimitError, QStringLiteral("Upload limit error") },
        };
        for (const auto &[name, key] : byDescription) {
            // Only an exact match counts, so a description with details added to the constant is
            // not found.
            if (desc == name)
                return KLErrorUtility::text(key);
        }
        return KLErrorUtility::text(QStringLiteral("Internal error for upload"));
    }

    // Goes with offeredInSharingPane being false: there is no pane to make, and a caller has to be
    // ready for null.
    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *) const override { return nullptr; }
};

PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLFlickrSite, "www.flickr.com");
