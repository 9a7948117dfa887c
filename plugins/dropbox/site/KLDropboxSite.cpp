// The file-storage site: folders, one account, movies as recorded.

#include "app/defaults/KLDropboxPreferenceController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLDropboxCustomPublishUIController.h"
#include "app/publishing/KLEmailVerification.h"
#include "app/publishing/KLShareTableView.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Differs from the drive site mostly in its error texts: request errors go through a chain of
// tests in which the first match wins, and upload errors mostly keep their own description. It
// also answers confirmLinkSwitch(), which hands the question to KLEmailVerification.
class KLDropboxSite : public KLSiteDescriptor
{
public:
    // Publishing here has the same afterPublishingKey as the drive site but leaves
    // openURLAfterPublishing false. The facts that set this site apart are oneAccountOnly,
    // accountChecked and the signInCheckAddress; keep the initializers in the facts type's
    // declared order.
    KLDropboxSite()
        : KLSiteDescriptor({ .siteId = kDropboxSiteID,
                             .name = kDropbox,
                             .mediaType = 2,
                             .documentTypeKey = kSiteTakesImagesOrVideos,
                             .defaultAccountNameKey = kDefaultDropboxAccountName,
                             .accountIcon = QStringLiteral("dropbox"),
                             .shareCode = 7,
                             .menuTag = 7,
                             .customPublish = true,
                             .fetchesAlbums = true,
                             .accountChecked = true,
                             .exportsUneditedVideos = true,
                             .oneAccountOnly = true,
                             .afterPublishingKey = QStringLiteral("Copy URL to clipboard"),
                             .openURLAfterPublishing = false,
                             .signInCheckAddress = kBrowserSignInCheckAddress })
    {
    }

    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        const QString &site = facts().name;
        const qint64 code = error.code();
        // A lost connection is known by its code or, when the code says nothing of it, by the
        // description.
        if (KLErrorUtility::isUnreachable(code) || error.localizedDescription() == kNetworkConnectionError)
            return KLErrorUtility::networkTexts(site);
        // Comes before the shared photo site texts, so a 401 gets this site's permission texts
        // whatever the request type.
        if (code == 401)
            return KLErrorUtility::pair(QStringLiteral("Insufficient dropbox permission error title"),
                                        QStringLiteral("Insufficient dropbox permission  error message"), { KLAppInfo::appName(), site, site });
        // An empty result means the shared table has no text for this error, and the tests below
        // go on. The option set here is the one difference from the photo site's call, which
        // passes the defaults.
        if (const auto texts = KLErrorUtility::photoSiteRequestTexts(error, requestType, site, { .invalidAuthOnSignIn = false }))
            return *texts;
        // Reached only when the shared texts had no answer, so a code 10 they know would not read
        // as a folder conflict.
        if (code == 10)
            return KLErrorUtility::folderConflictTexts();
        return KLErrorUtility::internalErrorTexts(code, site);
    }

    QString uploadErrorMessage(const platform::Error &error) const override
    {
        // Kept as the site's table has it: a refused upload reads as a folder that exists.
        if (error.code() == 403)
            return KLErrorUtility::text(QStringLiteral("Duplicate Folder error message"));
        // The remaining errors show the description they came with, so whoever makes the error
        // also writes the words the user reads.
        return error.localizedDescription();
    }

    std::unique_ptr<KLPublishUIController> makePublishForm() const override { return std::make_unique<KLDropboxCustomPublishUIController>(); }

    bool confirmLinkSwitch(const KLAccount &account) const override { return KLEmailVerification::confirmCopyingLinks(account); }

    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLDropboxPreferenceController(facts(), owner);
    }
};

// The class is defined in this source file, so it is reached through the registry, under this
// string, as a KLSiteDescriptor.
PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLDropboxSite, "www.dropbox.com");
