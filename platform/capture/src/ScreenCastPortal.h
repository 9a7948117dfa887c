#pragma once

#include "platform/foundation/Error.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QRect>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace platform {

class PortalRequest;

// A screen cast session of the desktop portal ("org.freedesktop.portal.
// ScreenCast"): the user is asked for one monitor (once, where a restore
// token from an earlier session is given and the portal keeps its answer),
// and the session hands over its PipeWire node with a connection to the
// PipeWire server to read it over. A dialog the user cancels or the desktop
// refuses is kCaptureRefused. The session ends with the object.
class ScreenCastPortal
{
public:
    struct Request
    {
        // The pointer drawn into the pictures, or left out of them.
        bool embedsPointer = true;
        // From the session before; empty to ask the user afresh.
        QString restoreToken;
    };

    struct Session
    {
        quint32 node = 0;
        // The monitor's place and size in the desktop's layout (logical
        // pixels, y down), where the portal tells them.
        std::optional<QRect> monitor;
        QDBusUnixFileDescriptor pipeWire;
        // For the next session; empty when the portal gave none.
        QString restoreToken;
    };

    ScreenCastPortal(QDBusConnection bus, QString backendName, std::chrono::milliseconds timeout);
    ~ScreenCastPortal();
    ScreenCastPortal(const ScreenCastPortal &) = delete;
    ScreenCastPortal &operator=(const ScreenCastPortal &) = delete;

    Result<Session> open(const Request &request);
    // Closes the question open() waits for (the desktop's dialog goes away):
    // open() returns kCaptureRefused at once. Nothing when none is open.
    void cancel();

private:
    uint property(const QString &name) const;
    QVariantMap sourceOptions(const Request &request) const;
    Result<QVariantMap> call(const QString &method, QVariantList arguments, QVariantMap options);
    Result<Session> started(const QVariantMap &results) const;
    Error failure(const QString &description) const;

    QDBusConnection mBus;
    QString mBackendName;
    std::chrono::milliseconds mTimeout;
    QString mSession;                  // the session's object path once created
    PortalRequest *mPending = nullptr; // the request whose answer open() waits for
};

} // namespace platform
