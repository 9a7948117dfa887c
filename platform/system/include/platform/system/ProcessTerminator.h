#pragma once

#include <QtGlobal>

#include <chrono>

namespace platform {

// Ends another process of this user by its process id: asks it to end
// (SIGTERM), waits for it up to a grace period, and kills it (SIGKILL) when
// it is still there, then waits for that too. The process is named through a
// process descriptor taken before the first signal, so a new process that
// gets the same id meanwhile is never signalled. No shell and no script is
// involved. Blocks the calling thread for at most grace + kKillWait.
class ProcessTerminator
{
public:
    ProcessTerminator() = delete;

    static constexpr std::chrono::milliseconds kDefaultGrace { 2000 };
    static constexpr std::chrono::milliseconds kKillWait { 1000 };

    // Whether the process has ended (or never ran) when the call returns.
    static bool terminate(qint64 processId, std::chrono::milliseconds grace = kDefaultGrace);
};

} // namespace platform
