#pragma once

#include "helper/recording/KLDeviceInstallationManager.h"

#include "platform/foundation/Error.h"

// Makes the virtual audio device ready for a recording of the computer's
// sound. On Linux that is loading the sound server's null sink, which needs
// no confirmation, no administrator rights and no restart: a success reports
// 0 at once; a failure shows the outcome window with the server's reason and
// reports when it is closed: 2 when no sound server answers, 1 when the server
// refused the device. The restart flag is never set.
class KLDeviceInstaller : public KLDeviceInstallationManager
{
public:
    static constexpr quint64 kInstalled = 0;
    static constexpr quint64 kErrorClosed = 1;
    static constexpr quint64 kFailed = 2;

    void handleInstallationWithCompletion(Completion completion) override;

private:
    static void showInstallationErrorUI(const platform::Error &error);
};
