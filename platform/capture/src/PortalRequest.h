#pragma once

#include <QDBusConnection>
#include <QEventLoop>
#include <QObject>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// One call of the desktop portal that answers later, through the Response
// signal of a request object ("org.freedesktop.portal.Request") whose path
// the caller predicts from its handle token: the signal is listened for
// before the call is made, so an answer that comes at once is not missed.
class PortalRequest : public QObject
{
    Q_OBJECT

public:
    enum Code : uint { kDone = 0,
                       kCancelled = 1, // by the user
                       kEnded = 2 };   // refused, or failed
    struct Response
    {
        uint code = kDone;
        QVariantMap results;
    };

    PortalRequest(QDBusConnection bus, const QString &service);
    ~PortalRequest() override;

    // The handle token to pass in the call's options.
    const QString &token() const { return mToken; }
    // Follows the path the portal answered (older portals choose their own).
    void follow(const QString &handlePath);
    // Waits for the response, handling only non-input events meanwhile;
    // none when the timeout passes first.
    std::optional<Response> wait(std::chrono::milliseconds timeout);
    // Closes the request (the desktop takes its dialog away) and ends the
    // wait at once, as if the user had cancelled.
    void close();
    // Instead of waiting: told the response when it comes, from the event loop.
    void setResponseHandler(std::function<void(const Response &)> handler) { mResponseHandler = std::move(handler); }

private Q_SLOTS:
    void handleResponse(uint code, const QVariantMap &results);

private:
    bool listen(const QString &path);
    void stopListening();

    QDBusConnection mBus;
    QString mService;
    QString mToken;
    QString mPath;
    QEventLoop mLoop;
    std::optional<Response> mResponse;
    std::function<void(const Response &)> mResponseHandler;
};

} // namespace platform
