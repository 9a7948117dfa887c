// The blog site: blogs, one account; the service's own words for a failed upload.

#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLTumblrPreferenceController.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLShareTableView.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "app/publishing/KLTumblrCustomPublishUIController.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Describes the blog site to the application: the constructor hands fixed facts to the base class,
// and the overrides turn errors into texts and make the publishing form and the preference pane.
// It adds no state of its own.
class KLPostlarkSite : public KLSiteDescriptor
{
public:
    KLPostlarkSite()
        : KLSiteDescriptor({ .siteId = kTumblrSiteId,
                             .name = kTumblr,
                             .mediaType = 2,
                             .documentTypeKey = kSiteTakesImagesOrVideos,
                             .defaultAccountNameKey = kDefaulttumblrAccountName,
                             .accountIcon = QStringLiteral("tumblr_new"),
                             .shareCode = 6,
                             .menuTag = 6,
                             .customPublish = true,
                             .fetchesAlbums = true,
                             .accountChecked = true,
                             .oneAccountOnly = true,
                             .afterPublishingKey = QStringLiteral("AFTER_PUBLISHING_VIDEOS/PHOTOS"),
                             .openURLAfterPublishing = true,
                             .signInCheckAddress = kBrowserSignInCheckAddress })
    {
    }

    // The tests run from the most specific cause to the most general and the first match wins; the
    // internal error texts at the end ensure that an error no test knows still gets texts.
    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        const QString &site = facts().name;
        // Only the code is tested here, not the error's domain.
        if (KLErrorUtility::isUnreachable(error.code()))
            return KLErrorUtility::networkTexts(site);
        // The site tells a refused permission by the code of a cancelled authentication.
        constexpr qint64 kAuthenticationCancelledCode = -1012;
        // An empty result means these texts do not cover the error, and control falls through to
        // the internal ones.
        if (const auto texts = KLErrorUtility::photoSiteRequestTexts(error, requestType, site, { .permissionDeniedCode = kAuthenticationCancelledCode }))
            return *texts;
        return KLErrorUtility::internalErrorTexts(error.code(), site);
    }

    QString uploadErrorMessage(const platform::Error &error) const override { return error.localizedDescription(); }

    // Each call makes a new form, which the caller owns.
    std::unique_ptr<KLPublishUIController> makePublishForm() const override { return std::make_unique<KLTumblrCustomPublishUIController>(); }

    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLTumblrPreferenceController(facts(), owner);
    }
};

// The key is a literal while the facts use kTumblrSiteId, so changing one does not change the
// other.
PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLPostlarkSite, "www.tumblr.com");
