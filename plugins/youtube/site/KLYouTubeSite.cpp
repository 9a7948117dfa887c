// The video site: movies only, as recorded; its terms agreed to before the
// first publish; its own publish form with categories and privacy.

#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLYouTubePrefUIController.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "app/publishing/KLYouTubePublishUIController.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

// Hands the base one set of fixed facts and overrides only what needs YouTube's own code: error
// wording, the publish form and the preference pane. It adds no state of its own.
class KLYouTubeSite : public KLSiteDescriptor
{
public:
    // Designated initializers must keep the order in which the facts are declared.
    KLYouTubeSite()
        : KLSiteDescriptor({ .siteId = kYouTubeSiteId,
                             .name = kYouTube,
                             .mediaType = 1,
                             .documentTypeKey = kSiteTakesVideos,
                             .defaultAccountNameKey = kDefaultYouTubeAcccountName,
                             .accountIcon = QStringLiteral("youtube24"),
                             .shareCode = 4,
                             .menuTag = 4,
                             .termsOfUse = true,
                             .customPublish = true,
                             .listsFolders = false,
                             .accountChecked = true,
                             .exportsUneditedVideos = true,
                             .formHasItsOwnButtons = true,
                             .openURLAfterPublishing = true,
                             .testsSiteAddress = true })
    {
    }

    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        return KLErrorUtility::youTubeTexts(error, requestType);
    }

    // Gets no request type, unlike errorTexts: the call itself says that an upload failed.
    QString uploadErrorMessage(const platform::Error &error) const override { return KLErrorUtility::youTubeUploadMessage(error); }

    std::unique_ptr<KLPublishUIController> makePublishForm() const override { return std::make_unique<KLYouTubePublishUIController>(); }

    // Returns a raw pointer, unlike makePublishForm, whose unique_ptr passes ownership to the
    // caller.
    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLYouTubePrefUIController(facts(), owner);
    }
};

// The class is defined in this .cpp, so other code reaches it through the registry. The key is
// spelled out apart from kYouTubeSiteId; changing one leaves the other as it was.
PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLYouTubeSite, "www.youtube.com");
