/*
 * Holds the process-wide organizer pointer in an atomic, so threads can read and replace it
 * without a lock.
 */
#include "shared/documents/KLOrganizerUpdates.h"

#include <atomic>

namespace {
std::atomic<KLOrganizerUpdates *> gSharedOrganizer { nullptr };
}

KLOrganizerUpdates *KLOrganizerUpdates::sharedOrganizer()
{
    return gSharedOrganizer.load();
}

void KLOrganizerUpdates::setSharedOrganizer(KLOrganizerUpdates *organizer)
{
    gSharedOrganizer.store(organizer);
}
