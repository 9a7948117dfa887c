/*
 * Works out which browser is in use, reads its address and captures that page in an off-screen web
 * view. Finding and reading go through the KLBrowserDesktop given to the constructor. A capture
 * then runs by callbacks: load, picture, page data, web archive, documents, and last finish, which
 * calls the completion handler. mReadingAddress and the stored handlers belong to the one shared
 * service and keep readings and captures from overlapping. The load observers are attached for a
 * single load and dropped at its first outcome.
 */
#include "app/webcapture/KLWebBrowserCaptureService.h"

#include "KLWebCaptureLog.h"

#include "app/webcapture/KLCustomWebView.h"
#include "app/webcapture/KLSystemBrowserDesktop.h"
#include "app/webcapture/KLWebCaptureDocuments.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/ui/KLApplication.h"

#include "platform/foundation/Dispatch.h"
#include "platform/web/WebLoadError.h"

#include <QRegularExpression>
#include <QSize>

namespace {

// The off-screen view's size, in points.
const QSize kOffscreenViewSize(1111, 602);
// The page is made a document a moment after its picture, as its last
// paints settle.
constexpr std::chrono::milliseconds kDocumentDelay(250);

const QStringList &firefoxNames()
{
    static const QStringList names { QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("firefox-bin") };
    return names;
}

const QStringList &chromeNames()
{
    static const QStringList names { QStringLiteral("chrome"), QStringLiteral("google-chrome"),
                                     QStringLiteral("google-chrome-stable"), QStringLiteral("chromium"),
                                     QStringLiteral("chromium-browser") };
    return names;
}

// The whole name has to match, in any letter case: "Firefox" and "google-chrome-stable" are
// recognised, while a name with some other suffix gives kNoBrowser.
qint64 browserNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (firefoxNames().contains(lower))
        return KLWebBrowserCaptureService::kFirefox;
    if (chromeNames().contains(lower))
        return KLWebBrowserCaptureService::kChrome;
    return KLWebBrowserCaptureService::kNoBrowser;
}

platform::Error serviceError(const QString &domain, qint64 code)
{
    return platform::Error(domain, code);
}

} // namespace

// The service is made at the first request and registered, so later callers get the same object.
// They have to share it, because the guards against overlapping work are its members.
std::shared_ptr<KLWebBrowserCaptureService> KLWebBrowserCaptureService::webBrowserCaptureService()
{
    KLAppServices &services = KLAppServices::appServices();
    if (auto service = services.serviceForKey<KLWebBrowserCaptureService>(kWebBrowserCaptureService))
        return service;
    auto service = std::make_shared<KLWebBrowserCaptureService>(std::make_unique<KLSystemBrowserDesktop>());
    services.registerServiceObject(service, kWebBrowserCaptureService);
    return service;
}

KLWebBrowserCaptureService::KLWebBrowserCaptureService(std::unique_ptr<KLBrowserDesktop> desktop)
    : mDesktop(std::move(desktop))
{
}

KLWebBrowserCaptureService::~KLWebBrowserCaptureService()
{
    // The error observer's lambda holds a bare this, so it must not outlive the service.
    stopObservingLoad();
}

// --- Rules ---------------------------------------------------------------------------------------

qint64 KLWebBrowserCaptureService::browserForExecutable(const QString &fileName)
{
    return browserNamed(fileName);
}

qint64 KLWebBrowserCaptureService::browserForWindowOwner(const QString &ownerName)
{
    return browserNamed(ownerName);
}

qint64 KLWebBrowserCaptureService::browserForDesktopEntry(const QString &entry)
{
    QString name = entry;
    // ".desktop" has 8 characters: "google-chrome.desktop" becomes "google-chrome", which counts
    // as Chrome.
    if (name.endsWith(QStringLiteral(".desktop")))
        name.chop(8);
    return browserNamed(name);
}

QString KLWebBrowserCaptureService::browserName(qint64 browser)
{
    switch (browser) {
    case kSafari: return QStringLiteral("Safari");
    case kFirefox: return QStringLiteral("Firefox");
    case kChrome: return QStringLiteral("Google Chrome");
    default: return QStringLiteral("Web Browser");
    }
}

bool KLWebBrowserCaptureService::isNoPageAddress(qint64 browser, const QString &address)
{
    static const QStringList common { QStringLiteral("about:blank") };
    static const QStringList firefox { QStringLiteral("about:newtab"), QStringLiteral("about:home"),
                                       QStringLiteral("about:privatebrowsing") };
    static const QStringList chrome { QStringLiteral("chrome://newtab"), QStringLiteral("chrome://new-tab-page"),
                                      QStringLiteral("chrome-search://local-ntp") };
    const auto begins = [&address](const QStringList &prefixes) {
        return std::any_of(prefixes.cbegin(), prefixes.cend(),
                           [&address](const QString &prefix) { return address.startsWith(prefix, Qt::CaseInsensitive); });
    };
    if (address.isEmpty() || begins(common))
        return true;
    return browser == kFirefox ? begins(firefox) : browser == kChrome && begins(chrome);
}

QString KLWebBrowserCaptureService::addressWithScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9+.\-]*://)"));
    if (text.isEmpty() || scheme.match(text).hasMatch())
        return text;
    return QStringLiteral("http://%1").arg(text);
}

// getURLFromBrowser answers with one string: an address, a marker or nothing. This turns the last
// two into errors, and an empty error means the string can be used as an address.
platform::Error KLWebBrowserCaptureService::errorForAddressAnswer(const QString &answer)
{
    if (answer.isEmpty())
        return serviceError(kNoURLErrorDomain, kNoURLErrorCode);
    if (answer == kBrowserUnsupportedErrorMarker)
        return serviceError(kUnsupportedErrorDomain, kUnsupportedErrorCode);
    if (answer == kBrowserPermissionErrorMarker)
        return serviceError(kNoPermissionErrorDomain, kNoPermissionErrorCode);
    return {};
}

// A cancelled load keeps its own error, so the completion handler can tell it from a failure. A
// missing connection gets the network error, and other failures become a capture error with the
// load's description.
platform::Error KLWebBrowserCaptureService::captureError(const platform::Error &loadError)
{
    if (loadError.code() == platform::kWebLoadCancelled)
        return loadError;
    if (loadError.code() == platform::kWebLoadNotConnectedToInternet)
        return serviceError(kNetworkErrorDomain, kNetworkErrorCode);
    return platform::Error::make(kCaptureErrorDomain, kCaptureErrorCode, loadError.localizedDescription());
}

// --- Finding the browser and its address ---------------------------------------------------------

qint64 KLWebBrowserCaptureService::browserAppsLaunched()
{
    // Browser ids are combined as bits: with Firefox and Chrome both running the result is
    // kFirefox | kChrome. Nothing more can be added then, so the loop ends early.
    qint64 running = kNoBrowser;
    for (const QString &name : mDesktop->runningExecutableNames()) {
        running |= browserForExecutable(name);
        if (running == (kFirefox | kChrome))
            break;
    }
    return running;
}

// The first on-screen window of a running browser decides. Without one, a browser that runs alone
// is taken. With both running and neither on screen, the desktop's default decides:
// "firefox.desktop" gives kFirefox, and an unknown entry gives kNoBrowser.
qint64 KLWebBrowserCaptureService::getActiveBrowserId()
{
    const qint64 running = browserAppsLaunched();
    if (running == kNoBrowser)
        return kNoBrowser;
    for (const KLBrowserDesktop::Window &window : mDesktop->windows()) {
        const qint64 browser = browserForWindowOwner(window.ownerName);
        if (window.onScreen && (browser & running))
            return browser;
    }
    if (running == kFirefox || running == kChrome)
        return running;
    return browserForDesktopEntry(mDesktop->defaultBrowserEntry());
}

qint64 KLWebBrowserCaptureService::defineActiveWebBrowser()
{
    // The id is kept for getActiveBrowserName, which therefore names the browser found by the
    // latest call of this method.
    mActiveWebBrowserId = getActiveBrowserId();
    return mActiveWebBrowserId;
}

QString KLWebBrowserCaptureService::getActiveBrowserName() const
{
    return browserName(mActiveWebBrowserId);
}

std::optional<KLBrowserDesktop::Window> KLWebBrowserCaptureService::frontWindowOf(qint64 browser)
{
    for (const KLBrowserDesktop::Window &window : mDesktop->windows()) {
        if (window.onScreen && browserForWindowOwner(window.ownerName) == browser)
            return window;
    }
    return std::nullopt;
}

// Also true when the browser has no window at all, since it just asks for one on screen.
bool KLWebBrowserCaptureService::isAppMinimized(qint64 browser)
{
    return !frontWindowOf(browser);
}

QString KLWebBrowserCaptureService::getURLFromBrowser(qint64 browser)
{
    // copyAddress runs event loops while it waits, so a second request can arrive before the first
    // is answered. mReadingAddress turns it away with an empty answer, before it could type keys
    // or touch the clipboard.
    if ((browser != kFirefox && browser != kChrome) || mReadingAddress)
        return {};
    // Where keys cannot be sent (Wayland), no browser's address can be read.
    if (!mDesktop->canCopyAddresses())
        return kBrowserUnsupportedErrorMarker;
    const std::optional<KLBrowserDesktop::Window> window = frontWindowOf(browser);
    // With no window on screen there is nothing to send keys to. For Firefox this is reported as
    // unsupported, for Chrome as having no address.
    if (!window)
        return browser == kFirefox ? kBrowserUnsupportedErrorMarker : QString();
    mReadingAddress = true;
    const std::optional<QString> copied = mDesktop->copyAddress(window->id);
    mReadingAddress = false;
    if (!copied || isNoPageAddress(browser, *copied))
        return {};
    return addressWithScheme(*copied);
}

QString KLWebBrowserCaptureService::activeWebBrowserURL()
{
    return getURLFromBrowser(defineActiveWebBrowser());
}

// --- Page capture --------------------------------------------------------------------------------

bool KLWebBrowserCaptureService::captureFromBrowser(qint64 browser, ProgressHandler progress, CompletionHandler completion)
{
    // False means the request was refused and completion is not called. True means completion has
    // been called already, for an early error, or will be called when the capture ends.
    if (isCapturing() || mReadingAddress) {
        qCInfo(lcWebCapture).noquote() << "a capture of the browser's page runs already; another one is refused";
        return false;
    }
    const QString address = getURLFromBrowser(browser);
    if (const platform::Error error = errorForAddressAnswer(address)) {
        completion(error);
        return true;
    }
    // The keys brought the browser to the front: the capture's progress shows here.
    if (KLApplication *application = KLApplication::sharedApplication())
        application->activateIgnoringOtherApps();
    // The view is kept after a capture and used again by the next one.
    if (!mWebView)
        mWebView = KLCustomWebView::makeOffscreen(kOffscreenViewSize);
    if (!mWebView) {
        completion(platform::Error::make(kCaptureErrorDomain, kCaptureErrorCode, QStringLiteral("The web engine cannot show pages here.")));
        return true;
    }
    // The handlers are moved here, after the early returns above that still call completion
    // themselves.
    mProgressHandler = std::move(progress);
    mCompletionHandler = std::move(completion);
    mCapturedAddress = address;
    mLoaded = false;
    // Observing begins before the load, so that its first signals are not missed.
    observeLoad();
    qCInfo(lcWebCapture).noquote() << "capturing the page of" << browserName(browser) << "off screen";
    mWebView->loadWebPageWithDelgate(nullptr, address);
    return true;
}

void KLWebBrowserCaptureService::observeLoad()
{
    KLCustomWebView *view = mWebView.get();
    mLoadConnections = {
        connect(view, &KLCustomWebView::progressStarted, this, [this] {
            if (mProgressHandler)
                mProgressHandler(kLoadStartedProgress);
        }),
        connect(view, &KLCustomWebView::progressEstimateChanged, this, [this](double estimate) {
            if (mProgressHandler)
                mProgressHandler(estimate);
        }),
        connect(view, &KLCustomWebView::progressFinished, this, &KLWebBrowserCaptureService::webPageLoaded),
    };
    // The observer is tied to this view, so load errors of other web views do not end the capture.
    mErrorObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kWebViewLoadErrorNotification, view, [this](const platform::Notification &notification) { webPageErrorOccured(notification); });
}

// Called at the first outcome of a load. The view lives on, and a later signal from it would
// otherwise finish the capture a second time. Calling this with nothing observed does no harm.
void KLWebBrowserCaptureService::stopObservingLoad()
{
    for (const QMetaObject::Connection &connection : std::as_const(mLoadConnections))
        disconnect(connection);
    mLoadConnections.clear();
    mErrorObserver = {};
}

void KLWebBrowserCaptureService::webPageLoaded()
{
    stopObservingLoad();
    // From here on cancelCapture does nothing: the page is there and the capture runs to its end.
    mLoaded = true;
    // The picture and the delay come back later, when the service may be gone; the QPointer is
    // null then and the chain stops.
    QPointer<KLWebBrowserCaptureService> self(this);
    mWebView->getCapturedImage([self](const QImage &image) {
        platform::dispatchAfter(kDocumentDelay, [self, image] {
            if (self)
                self->successfullyCompletePageCapture(image);
        });
    });
}

void KLWebBrowserCaptureService::successfullyCompletePageCapture(const QImage &image)
{
    // A null picture ends the capture with an error before any document is made.
    if (image.isNull()) {
        finish(platform::Error::make(kCaptureErrorDomain, kCaptureErrorCode, QStringLiteral("The page gave no picture.")));
        return;
    }
    QPointer<KLWebBrowserCaptureService> self(this);
    mWebView->getWebPageMetaData([self, image](QVariantMap capture) {
        if (!self)
            return;
        capture.insert(KLCaptureInfo::kImageScale, float(self->mWebView->backingScaleFactor()));
        capture.insert(KLCaptureInfo::kCapturedImage, image);
        // The view's title replaces one from the page's data, but an empty title leaves that data
        // as it was.
        if (const QString title = self->mWebView->webView().title(); !title.isEmpty())
            capture.insert(KLCaptureInfo::kWebPageName, title);
        self->mWebView->getWebArchiveData([self, capture](const QByteArray &archive) mutable {
            if (!self)
                return;
            // A page without an archive still becomes a document; the archive's key is simply left
            // out.
            if (!archive.isEmpty())
                capture.insert(KLCaptureInfo::kWebArchiveData, archive);
            KLWebCaptureDocuments::createDocuments({ capture });
            self->finish({});
        });
    });
}

void KLWebBrowserCaptureService::webPageErrorOccured(const platform::Notification &notification)
{
    stopObservingLoad();
    const auto error = notification.userInfo.value(kErrorInfoKey).value<platform::Error>();
    qCWarning(lcWebCapture).noquote() << "the browser's page did not load:" << error.localizedDescription();
    finish(captureError(error));
}

// Works while the page is loading. The observers go before stop(), so that an error raised by the
// broken-off load cannot finish the capture first; the completion handler gets the cancelled error
// from here.
void KLWebBrowserCaptureService::cancelCapture()
{
    if (!isCapturing() || mLoaded)
        return;
    stopObservingLoad();
    mWebView->webView().stop();
    finish(platform::Error::make(platform::kWebLoadErrorDomain, platform::kWebLoadCancelled, QStringLiteral("The load was cancelled.")));
}

void KLWebBrowserCaptureService::finish(const platform::Error &error)
{
    // The handler is taken out and the capture's state cleared before the call, so a completion
    // handler can start the next capture without its new handlers being wiped afterwards. A
    // further finish finds no handler and calls nothing.
    const CompletionHandler completion = std::exchange(mCompletionHandler, {});
    mProgressHandler = {};
    mCapturedAddress.clear();
    if (completion)
        completion(error);
}
