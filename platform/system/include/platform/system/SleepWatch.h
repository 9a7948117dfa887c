#pragma once

#include <functional>
#include <memory>

class QObject;

namespace platform {

// The computer going to sleep and waking again, as the login manager (logind,
// on the system bus) announces it: a call before it sleeps and one after it
// woke, on the main thread, for as long as the object lives.
class SleepWatch
{
public:
    // true: about to sleep; false: woke.
    using Handler = std::function<void(bool sleeping)>;

    // Nothing when there is no system bus (the reason is logged).
    static std::unique_ptr<SleepWatch> start(Handler handler);

    ~SleepWatch();
    SleepWatch(const SleepWatch &) = delete;
    SleepWatch &operator=(const SleepWatch &) = delete;

private:
    SleepWatch() = default;

    std::unique_ptr<QObject> mListener;
};

} // namespace platform
