// The user's own file servers, reached over FTP or SFTP.

#include "app/defaults/KLFTPPrefUIController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLSFTPPrefUIController.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

// Leaves its error texts to the shared FTP functions, which get the whole error, as its domain and
// code both carry meaning (see KLFTPRequest::siteError()).
class KLFTPSite : public KLSiteDescriptor
{
public:
    // ownServer and serverPort stand here in place of the web sites' account facts; 21 is FTP's
    // standard port and the one KLFTPRequest falls back to. The initializers keep the facts type's
    // declared order.
    KLFTPSite()
        : KLSiteDescriptor({ .siteId = kFTPSiteId,
                             .name = kFTP,
                             .mediaType = 2,
                             .documentTypeKey = kSiteTakesImagesOrVideos,
                             .defaultAccountNameKey = kDefaultFTPAccountName,
                             .accountIcon = QStringLiteral("Sharing24"),
                             .shareCode = 2,
                             .menuTag = 1,
                             .ownServer = true,
                             .serverPort = 21 })
    {
    }

    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        return KLErrorUtility::ftpTexts(error, requestType);
    }

    QString uploadErrorMessage(const platform::Error &error) const override { return KLErrorUtility::ftpUploadMessage(error); }

    // The pane is given only its owner, not the facts, unlike those of the drive and file-storage
    // sites.
    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLFTPPrefUIController(owner);
    }
};

// A site of its own beside KLFTPSite, with the same shape but its own identifier, texts and pane.
// A change to one is not shared by the other, so a fact meant for both has to be set twice.
class KLSFTPSite : public KLSiteDescriptor
{
public:
    // Shares the media facts and the icon with the FTP site; the codes (3 and 2) and the port,
    // SSH's standard 22, are its own.
    KLSFTPSite()
        : KLSiteDescriptor({ .siteId = kSFTPSiteId,
                             .name = kSFTP,
                             .mediaType = 2,
                             .documentTypeKey = kSiteTakesImagesOrVideos,
                             .defaultAccountNameKey = kDefaultSFTPAccountName,
                             .accountIcon = QStringLiteral("Sharing24"),
                             .shareCode = 3,
                             .menuTag = 2,
                             .ownServer = true,
                             .serverPort = 22 })
    {
    }

    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        return KLErrorUtility::sftpTexts(error, requestType);
    }

    QString uploadErrorMessage(const platform::Error &error) const override { return KLErrorUtility::sftpUploadMessage(error); }

    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLSFTPPrefUIController(owner);
    }
};

// Two registrations, so each site is found under its own string though both classes live in one
// source file.
PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLFTPSite, "ftp.publish");
PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLSFTPSite, "sftp.publish");
