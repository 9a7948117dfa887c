#include "app/shell/KLMainProcess.h"

#include "shared/defaults/KLUserPreferences.h"

#include "platform/foundation/UserDefaults.h"

KLMainProcess::KLMainProcess()
{
    if (!problem().isEmpty())
        return;
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        KLUserPreferences::defaultPreferenceValues(KLPreferenceFacts {}));
}
