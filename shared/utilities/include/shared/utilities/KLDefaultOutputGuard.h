#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform {
class LoginSession;
class SoundMixer;
struct MixerDevice;
} // namespace platform

// Keeps the virtual audio device from staying the default output while
// nothing plays its sound on: it remembers the last real default sink, and
// when the device is the default while it may not stay (no recording, no
// owner program), the default goes back to that sink, else to the first
// built-in one. A device whose owning process is gone (a killed helper) is
// unloaded once the default is off it. The default is judged at start, on
// each change the server reports and once a second, for an owner that died
// tells nobody; a server that stops answering is asked again at each check
// until it, or the one that replaced it, answers. While another login
// session is in front the default is left alone, and judged again when this
// one comes back. Main thread only.
class KLDefaultOutputGuard
{
public:
    static constexpr int kCheckIntervalMs = 1000;

    // Whether the device (as the server describes it) may stay the default
    // output now.
    using MayStayDefault = std::function<bool(const platform::MixerDevice *device)>;

    explicit KLDefaultOutputGuard(MayStayDefault mayStay);
    ~KLDefaultOutputGuard();
    KLDefaultOutputGuard(const KLDefaultOutputGuard &) = delete;
    KLDefaultOutputGuard &operator=(const KLDefaultOutputGuard &) = delete;

    // Starts guarding, from now on and whenever this session comes back.
    platform::Error start();
    void stop();
    bool isGuarding() const { return mMixer && !mServerLost; }

    // The sink the default goes back to.
    QString activeDevice() const { return mActiveDevice; }
    // Whether the server has an output device of that name.
    bool isOutputDevice(const QString &name) const;
    // Judges the default output now.
    void correctOutputDeviceIfNecessary();

    // Whether the process that loaded the device still runs.
    static bool isOwnerRunning(const platform::MixerDevice &device);

private:
    platform::Error watchServer();
    void check();
    void serverLost();
    void sessionActiveChanged(bool active);
    void switchToValidActiveDevice(const QList<platform::MixerDevice> &sinks);
    void removeLeftover(const QList<platform::MixerDevice> &sinks, const QString &defaultSink);

    MayStayDefault mMayStay;
    QString mActiveDevice;
    QTimer mCheckTimer;
    std::unique_ptr<platform::SoundMixer> mMixer;
    bool mServerLost = false;
    std::unique_ptr<platform::LoginSession> mSession;
};
