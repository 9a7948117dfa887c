#pragma once

#include "shared/values/KLValue.h"

#include <QtGlobal>

// The warning a user's quit of the helper shows once: the output-guard tool
// will not run after the helper. The first button quits; the second keeps the
// tool running after the quit ("RunHelperDaemonAfterKelvanoQuit_v2"); the
// check box, checked, keeps the warning from showing again
// ("HelperDaemonWarningMessageShown_v2").
class KLHelperDaemonWarning
{
public:
    KLHelperDaemonWarning() = delete;

    // Whether the quit shows the warning: the main application gone or the
    // warning forced (the end of the link forces it), the virtual audio
    // device kept on quitting, the tool not set to run after quitting
    // (neither by the build's default nor by the user), not suppressed
    // before, and the helper's launch allowing it ("ShowDaemonAlert"). A
    // termination the session asks for (a signal) ends the helper without
    // this quit, and the helper never starts itself again, so neither shows it.
    static bool shouldShow(bool force, bool mainAppConnected,
                           bool buildRunsToolOnQuit = KLValue::shouldRunHelperDaemonOnQuitDefaultValue());
    // Shows it modally and stores the answer.
    static void show();
    // What an answer stores: the response code of its button, and whether
    // the check box was checked.
    static void storeAnswer(qint64 response, bool suppressed);
};
