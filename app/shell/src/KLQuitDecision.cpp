#include "app/shell/KLQuitDecision.h"

KLQuitDecision::Outcome KLQuitDecision::decide(const State &state)
{
    if (state.publishing)
        return Outcome::ConfirmUpload;
    if (state.recording)
        return Outcome::ConfirmRecording;
    if (state.deviceRecording)
        return Outcome::ConfirmDeviceRecording;
    if (state.helperLaunched && !state.runHelperAfterQuit && !state.helperWarningShown && !state.relaunching
        && !state.migrating && !state.externalQuit && !state.helperQuitCommand)
        return Outcome::AskKeepHelper;
    return Outcome::Terminate;
}
