#pragma once

#include <QString>
#include <optional>

namespace platform {

// Keeps the display from sleeping while the user is idle, for as long as a
// caller holds a cookie from begin() (a recording, an export...). Asks the
// session's screen saver service ("org.freedesktop.ScreenSaver") and, when the
// session has none, the login manager ("org.freedesktop.login1") for an idle
// lock. The process ending releases everything it holds. Safe to use from any
// thread.
class SleepInhibitor
{
public:
    // A cookie for end(), or nullopt (with the reason logged) when neither service
    // could be asked.
    static std::optional<quint32> begin(const QString &reason);
    // Releases what begin() took; unknown cookies are ignored.
    static void end(quint32 cookie);
};

} // namespace platform
