/*
 * Picks the publishing form that a site's descriptor makes, or a KLPlacesPublishForm when there is
 * no descriptor or it makes none.
 */
#include "app/publishing/KLPublishUIController.h"

#include "app/publishing/KLPlacesPublishForm.h"
#include "app/publishing/KLSiteDescriptor.h"

std::unique_ptr<KLPublishUIController> KLPublishUIController::formForSite(const QString &siteId)
{
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    std::unique_ptr<KLPublishUIController> form = site ? site->makePublishForm() : nullptr;
    return form ? std::move(form) : std::make_unique<KLPlacesPublishForm>();
}
