#pragma once

#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLPublishUIController.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class KLAccount;
class KLPreferenceShareController;
class KLSitePrefCommonController;

// The keys of the "Publishing" table that name what a site takes.
inline const QString kSiteTakesImages = QStringLiteral("images");
inline const QString kSiteTakesVideos = QStringLiteral("videos");
inline const QString kSiteTakesImagesOrVideos = QStringLiteral("imagesorvideos");

// Everything the program's screens know of one publishing site: its facts,
// the texts of its failures, its form in the publish panel and its pane in
// the Sharing preferences. Each site registers its own descriptor by its site
// identifier, in the site's folder:
//     PLATFORM_REGISTER_CLASS(KLSiteDescriptor, KLExampleSite, "www.example.com");
// The sites offered are those of the resource "SiteInfo.plist", in its order.
class KLSiteDescriptor
{
public:
    struct Facts
    {
        QString siteId {};
        QString name {};            // shown and formatted into the error texts
        int mediaType = 0;          // KLPublishUtility::MediaType
        QString documentTypeKey {}; // "images", "videos", "imagesorvideos"
        QString defaultAccountNameKey {};
        QString accountIcon {};             // the picture of its accounts in the Sharing pane
        qint64 shareCode = 0;               // the library's code of the documents shared there
        int menuTag = 0;                    // the item of the Sharing pane's add menu
        bool termsOfUse = false;            // its terms are agreed to before the first publish
        bool customPublish = false;         // the publish panel shows its form rather than the quick publish
        bool listsFolders = true;           // the quick-publish menu lists its folders or albums
        bool fetchesAlbums = false;         // a quick publish fetches the album asked for
        bool accountChecked = false;        // its address passes the proxy check before a publish
        bool exportsUneditedVideos = false; // its movies go as recorded, without the edit's export
        bool ownServer = false;             // the user's own server: its places are set in the preferences
        int serverPort = 0;                 // the port of such a server unless the account names one
        bool oneAccountOnly = false;
        bool offeredInSharingPane = true;
        QString publishedAddress {}; // opened after a publish in place of the upload's own
        // The text of the publish panel's switch for what follows a publish:
        // "Copy URL to clipboard" makes it the copy of the addresses.
        QString afterPublishingKey = QStringLiteral("AFTER_PUBLISHING_VIDEOS");
        bool formHasItsOwnButtons = false;               // its form in the publish panel brings its own Share and Cancel
        QString termsKey = QStringLiteral("TOS_Common"); // the text of its terms of use
        std::optional<bool> openURLAfterPublishing {};   // what a new account starts with
        // The test address of its accounts is the site's own, which its
        // Sharing pane checks through the proxy before a sign-in.
        bool testsSiteAddress = false;
        // The address the pane of a plug-in site signed in to in the browser
        // checks through the proxy before a sign-in: the notes site's, whose
        // pane the others derive from.
        QString signInCheckAddress {};
    };

    virtual ~KLSiteDescriptor() = default;

    const Facts &facts() const { return mFacts; }

    virtual KLErrorUtility::Texts errorTexts(const platform::Error &error, qint64 requestType) const = 0;
    // The message of one row of the list of failed uploads.
    virtual QString uploadErrorMessage(const platform::Error &error) const = 0;
    // Its own form in the publish panel; none when the form of the account's places serves.
    virtual std::unique_ptr<KLPublishUIController> makePublishForm() const { return nullptr; }
    // Asked before the publish panel's switch for the links is turned on;
    // false keeps it off.
    virtual bool confirmLinkSwitch(const KLAccount &) const { return true; }
    // Its pane in the Sharing preferences; none when it has none.
    virtual KLSitePrefCommonController *makePreferencePane(KLPreferenceShareController *owner) const = 0;

    // The descriptor of siteId, or null for a site none describes.
    static const KLSiteDescriptor *forSite(const QString &siteId);
    // The descriptor of the site whose documents carry shareCode, or null.
    static const KLSiteDescriptor *forShareCode(qint64 shareCode);
    // The descriptors of the sites of "SiteInfo.plist", in its order; a row no
    // descriptor serves is left out.
    static QList<const KLSiteDescriptor *> all();

protected:
    explicit KLSiteDescriptor(Facts facts)
        : mFacts(std::move(facts))
    {
    }

private:
    Facts mFacts;
};
