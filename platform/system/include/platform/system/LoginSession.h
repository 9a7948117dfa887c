#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace platform {

// The user's login session as the login manager (logind, on the system bus)
// sees it: whether it is the active session of its seat, and a call each time
// that changes (the user switched to another session and back).
class LoginSession
{
public:
    using ActiveHandler = std::function<void(bool active)>;

    // The session of this process, told of its changes through handler on the
    // main thread; nothing when there is no login manager or the process
    // belongs to no session (the reason is logged).
    static std::unique_ptr<LoginSession> forThisProcess(ActiveHandler handler);

    ~LoginSession();
    LoginSession(const LoginSession &) = delete;
    LoginSession &operator=(const LoginSession &) = delete;

    QString objectPath() const { return mObjectPath; }
    // The session's state as last reported.
    bool isActive() const { return mActive; }

private:
    LoginSession(QString objectPath, bool active, ActiveHandler handler);
    void update(bool active);

    QString mObjectPath;
    bool mActive = true;
    ActiveHandler mHandler;
    std::unique_ptr<QObject> mListener;
};

} // namespace platform
