// The note site: notebooks, one account; a publish opens the site itself.

#include "app/defaults/KLEvernotePreferenceController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLEvernoteCustomPublishUIController.h"
#include "app/publishing/KLShareTableView.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Describes the note site to the program: the fixed facts go to the base class, and the overrides
// supply what differs here, namely error texts, the publish form, the link question and the
// preference pane. The class lives wholly in this file and is reached through its registration as
// a KLSiteDescriptor.
class KLNotelarkSite : public KLSiteDescriptor
{
public:
    // The named initialisers must stay in the order in which the facts structure declares its
    // fields. The site identifier also serves as the host of the published address.
    KLNotelarkSite()
        : KLSiteDescriptor({ .siteId = kEverNoteSiteid,
                             .name = kEvernote,
                             .mediaType = 2,
                             .documentTypeKey = kSiteTakesImagesOrVideos,
                             .defaultAccountNameKey = kDefaultEvernoteAccountName,
                             .accountIcon = QStringLiteral("evernote"),
                             .shareCode = 5,
                             .menuTag = 5,
                             .customPublish = true,
                             .fetchesAlbums = true,
                             .accountChecked = true,
                             .oneAccountOnly = true,
                             .publishedAddress = QStringLiteral("http://%1").arg(kEverNoteSiteid),
                             .afterPublishingKey = QStringLiteral("Copy URL to clipboard"),
                             .openURLAfterPublishing = false,
                             .signInCheckAddress = kBrowserSignInCheckAddress })
    {
    }

    // The first match wins, so the order of the checks matters. The code is logged before any of
    // them, whichever text is chosen.
    KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const override
    {
        const QString &site = facts().name;
        const qint64 code = error.code();
        KLErrorUtility::logErrorCode(site, code);
        if (KLErrorUtility::isUnreachable(code))
            return KLErrorUtility::networkTexts(site);
        // Tested ahead of the shared photo site texts, so an expired session gets its own message
        // whatever the request type.
        if (code == kSessionExpiredCode)
            return KLErrorUtility::pair(QStringLiteral("Invalid Auth error title"), QStringLiteral("Authentication Expired error message"));
        // An empty result means the shared texts have nothing for this error, and the checks go
        // on.
        if (const auto texts = KLErrorUtility::photoSiteRequestTexts(error, requestType, site, {}))
            return *texts;
        // Reached only when the shared texts gave no answer; outside uploads a taken name is shown
        // as a folder conflict.
        if (code == kDuplicateNameCode)
            return KLErrorUtility::folderConflictTexts();
        return KLErrorUtility::internalErrorTexts(code, site);
    }

    // The same code 10 means a duplicate note here, not a folder conflict as in errorTexts. Codes
    // other than 9 and 10 show the error's own description.
    QString uploadErrorMessage(const platform::Error &error) const override
    {
        if (error.code() == kDuplicateNameCode)
            return KLErrorUtility::text(QStringLiteral("Duplicate note error message"));
        if (error.code() == kSessionExpiredCode)
            return KLErrorUtility::text(QStringLiteral("Authentication Expired error message"));
        return error.localizedDescription();
    }

    // Each call makes a new form, which the caller owns.
    std::unique_ptr<KLPublishUIController> makePublishForm() const override { return std::make_unique<KLEvernoteCustomPublishUIController>(); }

    // A note's link opens the note for whoever has it.
    bool confirmLinkSwitch(const KLAccount &) const override { return KLCustomPublishPanel::askBeforeCopyingLinks(); }

    KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const override
    {
        return new KLEvernotePreferenceController(facts(), owner);
    }

private:
    // The service's codes of a session that ran out and of a name taken.
    static constexpr qint64 kSessionExpiredCode = 9;
    // Used by both errorTexts and uploadErrorMessage, which word it differently.
    static constexpr qint64 kDuplicateNameCode = 10;
};

// The string is the key the class is registered under, written out here apart from
// kEverNoteSiteid.
PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLNotelarkSite, "www.evernote.com");
