/*
 * Keeps the shared organizer in an atomic pointer without owning it; setting it also hands it to
 * KLOrganizerUpdates.
 */
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include <atomic>

namespace {
std::atomic<KLOrganizerDocuments *> sOrganizer { nullptr };
}

KLOrganizerDocuments *KLOrganizerDocuments::sharedOrganizer()
{
    return sOrganizer.load();
}

void KLOrganizerDocuments::setSharedOrganizer(KLOrganizerDocuments *organizer)
{
    sOrganizer.store(organizer);
    KLOrganizerUpdates::setSharedOrganizer(organizer);
}
