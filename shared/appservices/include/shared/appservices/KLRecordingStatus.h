#pragma once

#include "shared/appservices/KLAppStatus.h"

#include "shared/records/KLRecordingState.h"

// The status bits of a recording follow its state, by one rule in both
// programs: PrepareRecording while it is prepared, Recording from its start
// until its result is in (also while paused or stopping). The main
// application, whose recordings are sessions of its own, also holds
// RecordingSession from the request until the stop or the end.
class KLRecordingStatus
{
public:
    enum class Holder { Helper,
                        MainApplication };

    static qint32 bitsFor(KLRecordingState state, Holder holder);
    // Sets the recording bits of status to those of the state; the other bits stay.
    static void apply(KLAppStatus &status, KLRecordingState state, Holder holder);

    static constexpr qint32 kRecordingBits = KLAppStatus::PrepareRecording | KLAppStatus::Recording | KLAppStatus::RecordingSession;
};
