#include "platform/capture/GlobalInput.h"

#include "platform/capture/GlobalInputXcb.h"
#include "platform/capture/NullGlobalInput.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<GlobalInput> makeInput()
{
    const QList<Backend<GlobalInput>> backends = {
        { { QStringLiteral("x11"), &GlobalInputXcb::unavailableReason },
          [] { return std::make_unique<GlobalInputXcb>(); } },
    };
    return loadBackend<GlobalInput>(QStringLiteral("input"), backends,
                                    [](const QString &reason) { return std::make_unique<NullGlobalInput>(reason); });
}

SharedBackend<GlobalInput> gSharedInput(&makeInput);

} // namespace

GlobalInput &GlobalInput::shared()
{
    return gSharedInput.get();
}

void GlobalInput::setShared(std::unique_ptr<GlobalInput> input)
{
    gSharedInput.set(std::move(input));
}

} // namespace platform
