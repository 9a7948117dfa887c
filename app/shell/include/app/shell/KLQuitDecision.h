#pragma once

// Whether the main application may quit now, first match wins: an upload
// asks for confirmation, a screen recording and a camera or phone recording
// ask whether to stop, the first quit after the helper was started asks
// whether to keep the helper running (not when the helper's own quit
// command asked, which ends the helper whatever the answer); otherwise the
// program saves and quits.
class KLQuitDecision
{
public:
    enum class Outcome {
        ConfirmUpload,          // the share action's sheet decides later
        ConfirmRecording,       // the recording alert decides
        ConfirmDeviceRecording, // the camera or phone recording sheet decides later
        AskKeepHelper,          // the keep-helper question, then quit again
        Terminate,              // save and quit now
    };

    struct State
    {
        bool publishing = false;
        bool recording = false;
        bool deviceRecording = false;
        bool externalQuit = false;      // the helper asked, or the quit came from outside
        bool helperQuitCommand = false; // the helper's Quit item, which ends both programs
        bool helperLaunched = false;
        bool runHelperAfterQuit = false; // "RunHelperAfterKelvanoQuit"
        bool helperWarningShown = false; // "HelperWarningMessageShown" holds a value
        bool relaunching = false;        // "AppRelaunched" reads true
        bool migrating = false;          // a library migration runs
    };

    static Outcome decide(const State &state);
};
