#pragma once

#include "shared/capturedocuments/KLCaptureInfo.h"

#include "platform/network/HttpResponse.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace platform {
class LoginSession;
class LoopbackHttpServer;
struct HttpRequest;
} // namespace platform

// The browser extension's image hand-over: a local HTTP server on
// 127.0.0.1, on a port free at its start (KLHTTPConnection reads its
// requests), that turns each
// handed-over image, decoded within the limits every picture read from
// outside keeps (platform::ImageIO), into a new image document of the
// library, as the document engine makes those of captures. It needs the
// token it writes, readable by this user only, to the program's private
// runtime folder ("$XDG_RUNTIME_DIR/pixmosa/browser-handover-token"), new at
// every start of the server, beside its port ("browser-handover-port"): each
// user of the machine has her own server, found by her own files. The server stops while the user's login session
// is switched away and starts again 3 seconds after it is back.
class KLWebHandOverServer
{
public:
    static constexpr std::chrono::seconds kRestartDelay { 3 };

    // Makes the image documents of the captures.
    using DocumentCreator = std::function<void(const QList<KLCaptureInfo> &captures)>;

    // mainWindow: the window the name alerts are shown on.
    explicit KLWebHandOverServer(std::function<QWidget *()> mainWindow);
    ~KLWebHandOverServer();

    // Follows the session's switches and starts the server.
    void launchServer();
    void startServer();
    void stopServer();
    // The session became active (true) or was switched away (false).
    void userSwitched(bool active);

    bool isRunning() const;
    quint16 port() const;
    QByteArray token() const { return mToken; }
    static QString tokenPath();
    static QString portPath();

    // A request's answer; the hand-over itself goes to saveImageToKelvano().
    platform::HttpResponse handleRequest(const platform::HttpRequest &request);
    // Makes the image document, or shows why not (one alert at a time).
    platform::HttpResponse saveImageToKelvano(const QVariantMap &handOver);
    void webExtensionRenameAlertDidClose();
    void setDocumentCreator(DocumentCreator creator) { mCreateDocuments = std::move(creator); }
    QMessageBox *webExtensionRenameAlert() const;

private:
    void showNameAlert(const QString &message, const QString &information);
    bool writeFiles();

    std::function<QWidget *()> mMainWindow;
    DocumentCreator mCreateDocuments;
    QByteArray mToken;
    std::unique_ptr<platform::LoopbackHttpServer> mHttpServer;
    std::unique_ptr<platform::LoginSession> mSession;
    QTimer mRestartTimer;
    QPointer<QMessageBox> mWebExtensionRenameAlert;
};
