/*
 * Supplies the site identifier and the default account name for the Tumblr pane.
 */
#include "app/defaults/KLTumblrPreferenceController.h"

#include "shared/sitecontract/KLSiteIdentifiers.h"

QString KLTumblrPreferenceController::siteId() const
{
    return kTumblrSiteId;
}

QString KLTumblrPreferenceController::defaulAccountName() const
{
    return QStringLiteral("My Tumblr Account");
}
