#pragma once

#include "platform/jobs/WorkerFrames.h"
#include "platform/jobs/WorkerReport.h"

#include <mutex>

namespace platform {

// The worker process's end of the channel to its job, made once, first thing
// in the worker. Reports go out as frames on what was the standard output
// when it was made; the standard output itself then writes to the standard
// error, so that whatever a library prints cannot break a frame. The cancel
// request comes in on the standard input; its end (the job gone, or done
// asking) counts as one too, so a worker never outlives its job for long.
// Safe to use from any thread.
class WorkerChannel
{
public:
    WorkerChannel();
    ~WorkerChannel();
    WorkerChannel(const WorkerChannel &) = delete;
    WorkerChannel &operator=(const WorkerChannel &) = delete;

    // Writes the report whole. A job that has gone counts as a cancel request.
    void send(const WorkerReport &report);

    // Whether the job asked the worker to stop; looks at the input without waiting.
    bool isCancelRequested();

private:
    void readInput();

    std::mutex mMutex;
    int mOutput = -1;
    WorkerFrameReader mInput;
    bool mCancelRequested = false;
};

} // namespace platform
