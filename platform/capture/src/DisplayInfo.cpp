#include "platform/capture/DisplayInfo.h"

#include "platform/capture/DisplayInfoQt.h"
#include "platform/capture/DisplayInfoRandr.h"
#include "platform/capture/NullDisplayInfo.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<DisplayInfo> makeDisplayInfo()
{
    const QList<Backend<DisplayInfo>> backends = {
        { { QStringLiteral("randr"), &DisplayInfoRandr::unavailableReason },
          [] { return std::make_unique<DisplayInfoRandr>(); } },
        { { QStringLiteral("qt"), &DisplayInfoQt::unavailableReason }, [] { return std::make_unique<DisplayInfoQt>(); } },
    };
    return loadBackend<DisplayInfo>(QStringLiteral("displays"), backends,
                                    [](const QString &reason) { return std::make_unique<NullDisplayInfo>(reason); });
}

SharedBackend<DisplayInfo> gSharedDisplayInfo(&makeDisplayInfo);

} // namespace

Result<QList<QSize>> DisplayInfo::displayModes(quint32)
{
    return QList<QSize>();
}

DisplayInfo &DisplayInfo::shared()
{
    return gSharedDisplayInfo.get();
}

void DisplayInfo::setShared(std::unique_ptr<DisplayInfo> info)
{
    gSharedDisplayInfo.set(std::move(info));
}

} // namespace platform
