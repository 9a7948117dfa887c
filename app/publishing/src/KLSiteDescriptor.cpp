/*
 * Finds site descriptors by site id or share code in a table filled once from the class registry.
 * The table owns the descriptors, so callers get plain pointers they must not delete, and null
 * when nothing matches.
 */
#include "app/publishing/KLSiteDescriptor.h"

#include "shared/accounts/KLPublishSites.h"

#include "platform/foundation/ClassRegistry.h"

#include <QHash>

namespace {

// One descriptor of each registered site for the life of the process.
const QHash<QString, std::shared_ptr<const KLSiteDescriptor>> &describedSites()
{
    // Filled on the first call; a class registered after that isn't picked up.
    static const QHash<QString, std::shared_ptr<const KLSiteDescriptor>> sites = [] {
        QHash<QString, std::shared_ptr<const KLSiteDescriptor>> made;
        const auto &registry = platform::ClassRegistry<KLSiteDescriptor>::shared();
        for (const QString &siteId : registry.registeredNames()) {
            platform::Result<std::unique_ptr<KLSiteDescriptor>> descriptor = registry.create(siteId);
            // A descriptor that can't be created is left out, so its site then looks like an
            // unknown one.
            if (descriptor)
                made.insert(siteId, std::shared_ptr<const KLSiteDescriptor>(std::move(descriptor).value()));
        }
        return made;
    }();
    return sites;
}

} // namespace

const KLSiteDescriptor *KLSiteDescriptor::forSite(const QString &siteId)
{
    // An unknown id gives an empty shared_ptr and so null.
    return describedSites().value(siteId).get();
}

const KLSiteDescriptor *KLSiteDescriptor::forShareCode(qint64 shareCode)
{
    for (const auto &descriptor : describedSites()) {
        if (descriptor->facts().shareCode == shareCode)
            return descriptor.get();
    }
    return nullptr;
}

QList<const KLSiteDescriptor *> KLSiteDescriptor::all()
{
    QList<const KLSiteDescriptor *> listed;
    for (const QVariant &row : KLPublishSites::getPublishSiteInfo()) {
        // The order is that of the publish site rows; a row without a descriptor is skipped, so
        // the list can be shorter.
        if (const KLSiteDescriptor *descriptor = forSite(row.toMap().value(kPublishSiteIdKey).toString()))
            listed.append(descriptor);
    }
    return listed;
}
