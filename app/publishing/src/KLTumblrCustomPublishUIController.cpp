/*
 * Fits a publish panel to blogs as destinations: kBlogName serves as the album key, and both texts
 * are looked up through publishingString.
 */
#include "app/publishing/KLTumblrCustomPublishUIController.h"

#include "KLPublishingStrings.h"

#include "shared/sitecontract/KLSiteConstants.h"

QString KLTumblrCustomPublishUIController::albumKey() const
{
    return kBlogName;
}

QString KLTumblrCustomPublishUIController::existingDestinationTitle() const
{
    return publishingString(QStringLiteral("Publish panel blog"));
}

QString KLTumblrCustomPublishUIController::noDestinationText() const
{
    return publishingString(QStringLiteral("Publish panel no blogs"));
}
