// The drive site: folders, movies as recorded; it signs in through the
// desktop's own accounts, so no proxy check comes before a publish.

#include "app/defaults/KLGoogleDrivePreferenceController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLGoogleDriveCustomPublishUIController.h"
#include "app/publishing/KLShareTableView.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Gives the app what it needs to know of this site: fixed facts for the base class, texts for
// failed requests and uploads, and a new form or pane on each call. The class has no fields of its
// own, so its methods work from facts(), constants and their arguments.
class KLDrivelarkSite : public KLSiteDescriptor
{
public:
    // Designated initializers have to follow the order in which the facts type declares its
    // fields, so a new one goes at its declared place. A fact not named here keeps that type's
    // default.
    KLDrivelarkSite()
        : KLSiteDescriptor({ .siteId = kGoogleDriveSiteId,
                             .name = kGoogleDrive,
                             .mediaType = 2,
                             .documentTypeKey = kSiteTakesImagesOrVideos,
                             .defaultAccountNameKey = kDefaultGoogleDriveAccountName,
                             .accountIcon = QStringLiteral("GoogleDrive"),
                             .shareCode = 13,
                             .menuTag = 13,
                             .customPublish = true,
                             .fetchesAlbums = true,
                             .exportsUneditedVideos = true,
                             .afterPublishingKey = QStringLiteral("Copy URL to clipboard"),
                             .openURLAfterPublishing = true })
    {
    }

    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        const QString &site = facts().name;
        const qint64 code = error.code();
        // Logged before the first return, so an unreachable network leaves its code in the log
        // too.
        KLErrorUtility::logErrorCode(site, code);
        if (KLErrorUtility::isUnreachable(code))
            return KLErrorUtility::networkTexts(site);
        // Type 1 is a sign-in: code 403 gives the authorization texts there, while the same code
        // from an upload (type 5) gives the internal error texts.
        return requestType == 1 ? KLErrorUtility::authInternalErrorTexts(code, site) : KLErrorUtility::internalErrorTexts(code, site);
    }

    QString uploadErrorMessage(const platform::Error &error) const override
    {
        const qint64 code = error.code();
        if (KLErrorUtility::isUnreachable(code))
            return KLErrorUtility::text(QStringLiteral("Network connection error for upload"));
        // The domain is tested before the code, so a permission error that also carries 403 gets
        // the permission text and not the authorization one.
        if (error.domain() == kGoogleDrivePermissionError)
            return KLErrorUtility::text(QStringLiteral("Upload Permission Error"), { kGoogleDrive });
        if (code == 403)
            return KLErrorUtility::text(QStringLiteral("Auth error for upload"), { KLAppInfo::appName(), kGoogleDrive });
        // The description is compared whole; one with more words around the constant gets the
        // internal error text.
        return KLErrorUtility::text(error.localizedDescription() == kVideoFileDoesNotExistError ? QStringLiteral("File missing error for upload")
                                                                                                : QStringLiteral("Internal error for upload"));
    }

    std::unique_ptr<KLPublishUIController> makePublishForm() const override { return std::make_unique<KLGoogleDriveCustomPublishUIController>(); }

    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLGoogleDrivePreferenceController(facts(), owner);
    }
};

PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLDrivelarkSite, "drive.google.com");
