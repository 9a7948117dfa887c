/*
 * Answers whether an email is verified with "unknown", which differs from false.
 */
#include "shared/sitecontract/KLSiteInterface.h"

KLSiteInterface::~KLSiteInterface() = default;

std::optional<bool> KLSiteInterface::isEmailVerified(const QVariantMap &) const
{
    return std::nullopt;
}
