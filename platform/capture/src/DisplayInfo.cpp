/*
 * Chooses the source of display facts: RandR, then Qt's screens, and a null back-end that carries
 * the reason when neither can serve.
 */
#include "platform/capture/DisplayInfo.h"

#include "platform/capture/DisplayInfoQt.h"
#include "platform/capture/DisplayInfoRandr.h"
#include "platform/capture/NullDisplayInfo.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

std::unique_ptr<DisplayInfo> DisplayInfo::load()
{
    // Order is preference. Each entry pairs a name and an availability check with a factory, so a
    // back-end need not be built to be ruled out.
    const QList<Backend<DisplayInfo>> backends = {
        { { QStringLiteral("randr"), &DisplayInfoRandr::unavailableReason },
          [] { return std::make_unique<DisplayInfoRandr>(); } },
        { { QStringLiteral("qt"), &DisplayInfoQt::unavailableReason }, [] { return std::make_unique<DisplayInfoQt>(); } },
    };
    return loadBackend<DisplayInfo>(QStringLiteral("displays"), backends,
                                    [](const QString &reason) { return std::make_unique<NullDisplayInfo>(reason); });
}

namespace {

SharedBackend<DisplayInfo> gSharedDisplayInfo(&DisplayInfo::load);

} // namespace

// The answer for back-ends that do not override this: an empty list, which is a success and not an
// error.
Result<QList<QSize>> DisplayInfo::displayModes(quint32)
{
    return QList<QSize>();
}

DisplayInfo &DisplayInfo::shared()
{
    return gSharedDisplayInfo.get();
}

} // namespace platform
