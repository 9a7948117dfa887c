#include "app/publishing/KLPublishUIController.h"

#include "app/publishing/KLDropboxCustomPublishUIController.h"
#include "app/publishing/KLEvernoteCustomPublishUIController.h"
#include "app/publishing/KLGoogleDriveCustomPublishUIController.h"
#include "app/publishing/KLPlacesPublishForm.h"
#include "app/publishing/KLTumblrCustomPublishUIController.h"
#include "app/publishing/KLYouTubePublishUIController.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include <QHash>

namespace {

QHash<QString, KLPublishUIController::Factory> &forms()
{
    static QHash<QString, KLPublishUIController::Factory> registered {
        { kYouTubeSiteId, [] { return std::make_unique<KLYouTubePublishUIController>(); } },
        { kEverNoteSiteid, [] { return std::make_unique<KLEvernoteCustomPublishUIController>(); } },
        { kTumblrSiteId, [] { return std::make_unique<KLTumblrCustomPublishUIController>(); } },
        { kDropboxSiteID, [] { return std::make_unique<KLDropboxCustomPublishUIController>(); } },
        { kGoogleDriveSiteId, [] { return std::make_unique<KLGoogleDriveCustomPublishUIController>(); } },
    };
    return registered;
}

} // namespace

std::unique_ptr<KLPublishUIController> KLPublishUIController::formForSite(const QString &siteId)
{
    const Factory factory = forms().value(siteId);
    return factory ? factory() : std::make_unique<KLPlacesPublishForm>();
}

void KLPublishUIController::registerForm(const QString &siteId, Factory factory)
{
    forms().insert(siteId, std::move(factory));
}
