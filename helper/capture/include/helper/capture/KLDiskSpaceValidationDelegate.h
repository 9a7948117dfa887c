#pragma once

// What the disk-space guard tells the record controller. Each arrives on the
// main thread.
class KLDiskSpaceValidationDelegate
{
public:
    virtual ~KLDiskSpaceValidationDelegate() = default;

    // Below the minimum: the recording pauses while the pause alert asks.
    virtual void didHitMinimumDiskSapce() = 0;
    // Below the critical limit: the recording stops and is kept.
    virtual void didHitCriticalDiskSpace() = 0;
    // The pause alert's answers: "Stop", "CONTINUE", and "Delete" (as the
    // start alert's "OK" is: the recording is given up).
    virtual void didOptStopRecording() = 0;
    virtual void didOptContinueRecording() = 0;
    virtual void didOptCancelRecording() = 0;
};
