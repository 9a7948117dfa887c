#pragma once

#include "platform/foundation/Error.h"

namespace platform {
class MovieTimeline;
class MovieWriter;
} // namespace platform

// What the inputs of the asset-writer recorder ask of it, from their queues.
class KLCustomRecorderElementDelegate
{
public:
    virtual ~KLCustomRecorderElementDelegate() = default;

    virtual quint32 recordState() const = 0;
    virtual qint64 recordSessionStartTime() const = 0;
    // The movie's session starts at the first time given while the writer
    // writes; the latest time given is where a pause begins.
    virtual void startSessionAttime(qint64 time) = 0;
    // The computer's sound is gone (the virtual device went): the picture
    // records on, and the recording ends with this interruption; on the main
    // thread.
    virtual void didInterruptRecording(const platform::Error &error) = 0;
    // When true the samples never start the session: setStartTime does.
    virtual bool usesCustomSessionBoundaryTime() const { return false; }
    // The outside start time did not come in time and the session started at
    // this frame's time instead (from the recording queue).
    virtual void didStartSessionWithoutOutsideTime(qint64) {}

    // The movie's clock, the writer the inputs append to (null before it
    // writes), and where an input tells that writing failed (from its queue).
    virtual const platform::MovieTimeline &timeline() const = 0;
    virtual platform::MovieWriter *writer() const = 0;
    virtual void didFailWriting(const platform::Error &error) = 0;
};
