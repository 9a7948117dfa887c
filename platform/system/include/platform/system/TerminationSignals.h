#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// Turns the signals that ask a program to end (SIGTERM from the session or the
// system, SIGINT from a terminal, SIGHUP when the terminal goes) into a call on
// the main thread, so the program quits the ordinary way instead of dying. One
// object at a time; the signals' earlier handling comes back when it goes.
class TerminationSignals : public QObject
{
public:
    // onSignal receives the signal's number, on the thread that made the object,
    // from its event loop.
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

private:
    void deliver();

    std::function<void(int)> mOnSignal;
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace platform
