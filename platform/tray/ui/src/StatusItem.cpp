/*
 * Picks the status item for this session, handing the loader one Qt candidate and a fallback.
 */
#include "platform/tray/ui/StatusItem.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/tray/ui/NullStatusItem.h"
#include "platform/tray/ui/QtStatusItem.h"

namespace platform {

std::unique_ptr<StatusItem> StatusItem::make()
{
    // The candidate pairs its availability check with a factory, so listing it creates no tray
    // icon.
    const QList<Backend<StatusItem>> backends = {
        { { QStringLiteral("qt"), &QtStatusItem::unavailableReason }, [] { return std::make_unique<QtStatusItem>(); } },
    };
    return loadBackend<StatusItem>(QStringLiteral("tray"), backends,
                                   [](const QString &reason) { return std::make_unique<NullStatusItem>(reason); });
}

} // namespace platform
