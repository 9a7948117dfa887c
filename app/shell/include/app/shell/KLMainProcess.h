#pragma once

#include "shared/ui/KLProgramSetup.h"

// The process-wide objects of the main application, made by main.cpp after the
// application object and kept until the event loop ends: what every program
// sets up (KLProgramSetup), then the factory values of the settings, registered
// in the registration domain of the program's store. The component validator's
// service information and the audio device's state, which two of those values
// take, come with their own areas; until then there is none and no device.
class KLMainProcess
{
public:
    KLMainProcess();

    // Why the program cannot run; empty when it can.
    const QString &problem() const { return mSetup.problem(); }

private:
    KLProgramSetup mSetup;
};
