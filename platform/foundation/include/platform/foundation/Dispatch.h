#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <functional>

namespace platform {

// The main thread is the thread of the QCoreApplication (Qt's GUI thread). Before
// an application object exists it is the thread that started the program.
bool isMainThread();

// Runs block on the main thread, later, in the order of posting; also when called
// on the main thread, so the caller's current work finishes first. Without an
// application object there is no main event loop: the block is dropped and a
// warning logged.
void dispatchMain(std::function<void()> block);

// Runs block on the main thread and returns once it has run: at once when called
// on the main thread, else by blocking the caller until the main thread ran it.
// A main thread that is itself waiting for the caller deadlocks, so worker code
// that the main thread may wait for must use dispatchMain().
void dispatchMainSync(std::function<void()> block);

// Runs block on the main thread once delay has passed (a negative delay counts as
// none). The delay is measured from the call, from whichever thread.
void dispatchAfter(std::chrono::milliseconds delay, std::function<void()> block);

namespace detail {
// Reports a "main thread only" function called elsewhere; used by the macro below.
void reportNotOnMainThread(const char *file, int line, const char *function);

// On the main thread, handles its events until done() holds: the way to wait there
// for work that itself runs on the main thread. done() is checked after each batch
// of events, so whatever makes it true must post an event or run on the main thread.
void runMainEventsUntil(const std::function<bool()> &done);
} // namespace detail

} // namespace platform

// Guards code that must run on the main thread. Debug builds fail the assertion;
// release builds log one warning per call site and go on.
#ifdef QT_NO_DEBUG
#define PLATFORM_ASSERT_MAIN_THREAD()                                                       \
    do {                                                                                    \
        if (!::platform::isMainThread()) {                                                  \
            static std::atomic<bool> platformMainThreadReported { false };                  \
            if (!platformMainThreadReported.exchange(true))                                 \
                ::platform::detail::reportNotOnMainThread(__FILE__, __LINE__, Q_FUNC_INFO); \
        }                                                                                   \
    } while (false)
#else
#define PLATFORM_ASSERT_MAIN_THREAD() \
    Q_ASSERT_X(::platform::isMainThread(), Q_FUNC_INFO, "must be called on the main thread")
#endif
