#include "shared/accounts/KLPublishSites.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

QVariantList KLPublishSites::getPublishSiteInfo()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("SiteInfo"), QStringLiteral("plist"));
    if (path.isEmpty())
        return {};
    const auto contents = platform::PropertyList::readFile(path);
    if (!contents)
        return {};
    return contents->toList();
}
