/*
 * Reads the launch type first and asks the organizer for its default collection's document count
 * only when that type matches; a missing organizer handler gives false.
 */
#include "KLFreshLibrary.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/library/KLOrganizerHandler.h"

namespace {

constexpr quint64 kFreshInstallLaunch = 3;

} // namespace

bool isEmptyFreshLibrary()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (!organizer || KLAppStatus::appStatus().launchType() != kFreshInstallLaunch)
        return false;
    KLCollectionsManager &collections = organizer->collectionsManager();
    return collections.numberOfDocumentsFromCollectionForKey(collections.defaultCollectionKey()) < 1;
}
