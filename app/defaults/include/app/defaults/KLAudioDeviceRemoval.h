#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <QString>
#include <functional>

inline const QString kAudioDeviceUsageEvent = QStringLiteral("Pixmosa Audio Device");

// Removes the virtual audio device through which recordings take the
// computer's own sound: the sound server's null sink of that name goes with
// the module that made it, for the user's own session, with no administrator
// rights and no script. The user confirms first; after a removal the program
// starts again. A removal that fails is reported and nothing else happens.
// Every attempt posts one usage event.
class KLAudioDeviceRemoval
{
public:
    // Asks the user; true when the first button (the one that goes on) was chosen.
    using Question = std::function<bool(const KLAlertRequest &)>;
    using Relaunch = std::function<void()>;

    // The program's modal alerts and restart.
    KLAudioDeviceRemoval();
    KLAudioDeviceRemoval(Question ask, Relaunch relaunch);

    void uninstallDriver();
    bool confirmUninStall() const;

private:
    Question mAsk;
    Relaunch mRelaunch;
};
