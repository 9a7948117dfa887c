#pragma once

#include "app/webcapture/KLBrowserDesktop.h"
#include "app/webcapture/KLWebBrowserAddressSource.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class KLCustomWebView;

// Finds the web browser the user works in, reads the address of the page it
// shows, and captures that page: loaded again in a web view kept off every
// screen and made a web capture document (type 1) of the library. Kept in
// the service registry under "WebBrowserCaptureService".
//
// Browsers: Firefox (2) and Chrome or Chromium (4), told by their
// executables and by their windows' class names. The active one is the
// first of them in the windows front to back; with no such window, the only
// one running, or else the desktop's default browser. The address is what
// the browser's address field holds, copied through the keyboard (see
// KLBrowserDesktop); where keys cannot be sent, or Firefox has no window on
// screen, the answer is the unsupported marker, and Chrome with no window on
// screen has none. Start pages give no address, and an address without a
// scheme gets "http://".
//
// One page capture at a time: another one asked for while it runs is
// refused. Main thread only.
class KLWebBrowserCaptureService : public QObject, public KLWebBrowserAddressSource
{
public:
    enum Browser : qint64 {
        kNoBrowser = 0,
        kSafari = 1,
        kFirefox = 2,
        kChrome = 4,
    };

    inline static const QString kNoURLErrorDomain = QStringLiteral("KLWebBrowserCaptureNoURLErrorDomain");
    inline static const QString kUnsupportedErrorDomain = QStringLiteral("KLWebBrowserUnsuppportedErrorDomain");
    inline static const QString kNoPermissionErrorDomain = QStringLiteral("KLWebBrowserCaptureNoPermissionErrorDomain");
    inline static const QString kNetworkErrorDomain = QStringLiteral("QFNetworkErrorDomain");
    inline static const QString kCaptureErrorDomain = QStringLiteral("KLWebBrowserCaptureErrorDomain");
    static constexpr qint64 kNetworkErrorCode = 7781;
    static constexpr qint64 kCaptureErrorCode = 7782;
    static constexpr qint64 kNoURLErrorCode = 7783;
    static constexpr qint64 kNoPermissionErrorCode = 7786;
    static constexpr qint64 kUnsupportedErrorCode = 7787;
    // The first progress reported, as soon as the load starts.
    static constexpr double kLoadStartedProgress = 0.0125;

    using ProgressHandler = std::function<void(double)>;
    using CompletionHandler = std::function<void(const platform::Error &)>;

    // The registered service; when there is none, a new one over this
    // session's desktop, registered.
    static std::shared_ptr<KLWebBrowserCaptureService> webBrowserCaptureService();

    explicit KLWebBrowserCaptureService(std::unique_ptr<KLBrowserDesktop> desktop);
    ~KLWebBrowserCaptureService() override;

    qint64 defineActiveWebBrowser();
    qint64 activeWebBrowser() { return defineActiveWebBrowser(); }
    qint64 activeWebBrowserId() const { return mActiveWebBrowserId; }
    QString activeWebBrowserURL() override;
    QString getActiveBrowserName() const override;
    // The address answer for the browser: an address, empty for none, or a marker.
    QString getURLFromBrowser(qint64 browser);
    qint64 getActiveBrowserId();
    qint64 browserAppsLaunched();
    bool isAppMinimized(qint64 browser);

    // Loads the browser's page off screen and makes a document of it; false
    // (and nothing called) when a capture runs already.
    bool captureFromBrowser(qint64 browser, ProgressHandler progress, CompletionHandler completion);
    void cancelCapture();
    bool isCapturing() const { return bool(mCompletionHandler); }
    // The address the running capture loads.
    QString capturedAddress() const { return mCapturedAddress; }

    // --- Rules -------------------------------------------------------------------------------
    static qint64 browserForExecutable(const QString &fileName);
    static qint64 browserForWindowOwner(const QString &ownerName);
    static qint64 browserForDesktopEntry(const QString &entry);
    static QString browserName(qint64 browser);
    // Whether the text a browser answered is one of its own pages.
    static bool isNoPageAddress(qint64 browser, const QString &address);
    // The text with "http://" in front unless a non-empty scheme and "://" begin it.
    static QString addressWithScheme(const QString &text);
    // The error of an address answer that is no address (none, or a
    // marker); the null error for an address.
    static platform::Error errorForAddressAnswer(const QString &answer);
    // The completion's error for a failed load of the off-screen view.
    static platform::Error captureError(const platform::Error &loadError);

private:
    std::optional<KLBrowserDesktop::Window> frontWindowOf(qint64 browser);
    void observeLoad();
    void stopObservingLoad();
    void webPageLoaded();
    void webPageErrorOccured(const platform::Notification &notification);
    void successfullyCompletePageCapture(const QImage &image);
    void finish(const platform::Error &error);

    std::unique_ptr<KLBrowserDesktop> mDesktop;
    std::unique_ptr<KLCustomWebView> mWebView;
    qint64 mActiveWebBrowserId = kNoBrowser;
    bool mReadingAddress = false;
    bool mLoaded = false;
    QString mCapturedAddress;
    ProgressHandler mProgressHandler;
    CompletionHandler mCompletionHandler;
    QList<QMetaObject::Connection> mLoadConnections;
    platform::ObserverToken mErrorObserver;
};
