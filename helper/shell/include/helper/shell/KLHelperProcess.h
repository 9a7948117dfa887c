#pragma once

#include "shared/ui/KLProgramSetup.h"

// The process-wide objects of the helper, made by main.cpp after the
// application object and kept until the event loop ends: what every program
// sets up (KLProgramSetup), then the helper's own registered defaults:
// "kRecordFPS" 30, "RecordingCodecForLion" 0, "MagnifierEnabledState" 0 and,
// while the store holds no value for it, "PixmosaDeviceInstalled": false, as no
// virtual audio device is installed on this system. The rest of its factory
// values the main application copies into its store over the link. Its window
// pool keeps its list but never hides or shows a window.
class KLHelperProcess
{
public:
    KLHelperProcess();

    // Why the program cannot run; empty when it can.
    const QString &problem() const { return mSetup.problem(); }

private:
    KLProgramSetup mSetup;
};
