/*
 * Answers a Tumblr account's category keys with blog constants, the blog's URL serving as
 * identifier.
 */
#include "shared/accounts/KLTumblrAccount.h"

#include "shared/sitecontract/KLSiteConstants.h"

QString KLTumblrAccount::categoryListKey() const
{
    return kBlogList;
}

QString KLTumblrAccount::categoryKey() const
{
    return kBlogName;
}

QString KLTumblrAccount::categorIDKey() const
{
    return kTumblrBlogURL;
}
