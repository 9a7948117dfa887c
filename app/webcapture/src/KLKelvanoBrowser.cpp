/*
 * Runs the browser window of the web capture: it loads pages, follows their progress and turns
 * elements, areas or the whole page into documents. A load first drops the capture controller, and
 * the end of the load makes a new one, so a controller belongs to one loaded page. Element and
 * area captures work on a transparent overlay above the web view, with a scope bar shown, while a
 * page capture works on the web view itself. mIsCapturing keeps captures and PDF printing from
 * overlapping. Much of the work ends in callbacks and timers, which therefore test the browser or
 * the controller again.
 */
#include "app/webcapture/KLKelvanoBrowser.h"

#include "KLWebCaptureStrings.h"

#include "app/devicecapture/KLCameraBehavior.h"
#include "app/webcapture/KLBrowserAddress.h"
#include "app/webcapture/KLWebBrowserInterface.h"
#include "app/webcapture/KLWebBrowserPDFExport.h"
#include "app/webcapture/KLWebCaptureDocuments.h"
#include "app/webcapture/KLWebTransparentView.h"

#include "app/ui/KLRoundCorneredView.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/KLProgressTextField.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/web/WebLoadError.h"
#include "platform/web/ui/WebEngine.h"
#include "platform/web/ui/WebView.h"

#include <QEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace {

// Also the delay after which the scope bar's completions run, so that they follow the animation.
constexpr int kScopeBarAnimationMs = 300;
constexpr int kProgressResetMs = 175;
constexpr double kProgressStart = 0.0125;
constexpr int kFlashDelay = 6;
// How long the strip says that a capture was taken.
constexpr int kCapturedNoteMs = 3000;
// The user agent sent; empty sends the engine's own.
const QString kUserAgentKey = QStringLiteral("WebBrowserUserAgent");

// These two modes need the scope bar, the overlay and the snap button; a page capture needs none
// of them.
bool isSelectionMode(qint32 mode)
{
    return mode == KLWebCaptureController::kElementCapture || mode == KLWebCaptureController::kAreaCapture;
}

QString bundlePageAddress(const QString &name)
{
    return QStringLiteral("file://%1").arg(platform::Bundle::mainBundle().pathForResource(name, QStringLiteral("html")));
}

} // namespace

KLKelvanoBrowser::KLKelvanoBrowser(KLKelvanoBrowserDelegate *delegate) : mDelegate(delegate)
{
    platform::WebEngine::shared().setUserAgent(KLUserDefaults::stringForKey(kUserAgentKey));
    mInterface = std::make_unique<KLWebBrowserInterface>(*this, KLCustomWebView::make(nullptr),
                                                         platform::WebEngine::shared().unavailableReason());
    declareActions();
    // Without a stored choice the member keeps its initial engine.
    if (KLUserDefaults::objectForKey(kSearchEngineTypeKey).isValid())
        mActiveSearchType = KLBrowserAddress::searchEngine(KLUserDefaults::integerForKey(kSearchEngineTypeKey));
    mInterface->checkSearchEngine(mActiveSearchType);
    mInterface->onSubmit = [this] { openGoogleSite(); };
    mInterface->onReloadStop = [this](int state) { state == KLWebBrowserInterface::kStopState ? stopLoading() : reload(); };
    mInterface->onSearchEngineChosen = [this](int engine) { changeBrowserSearchType(engine); };
    // Nothing is loaded yet; requestProcessingDidEnd enables the captures and frameLoaded the
    // navigation.
    mInterface->setCaptureButtonsEnabled(false);
    mInterface->setNavigationEnabled(false, false);
    mPDFExport = std::make_unique<KLWebBrowserPDFExport>(browserView(), [this](const QString &path, auto answer) {
        printPageToPDF(path, std::move(answer));
    });
    browserView()->installEventFilter(this);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, browserView());
    connect(reloadKey, &QShortcut::activated, this, &KLKelvanoBrowser::reloadFromShortcut);
    setURLFieldString(homePageAddress());
    // The web view can be null, and then the window stays without load signals; loadURL and the
    // navigation methods test for it too.
    if (KLCustomWebView *view = webView()) {
        view->installEventFilter(this);
        connect(view, &KLCustomWebView::progressStarted, this, &KLKelvanoBrowser::requestProcessingDidStart);
        connect(view, &KLCustomWebView::progressEstimateChanged, this, [this](double estimate) {
            mInterface->searchField()->setProgress(estimate);
        });
        connect(view, &KLCustomWebView::progressFinished, this, [this] {
            requestProcessingDidEnd();
            mInterface->urlText()->setText(webView()->webView().title());
        });
        // Listens to this view's errors only. unloadUI drops the observer.
        mLoadErrorObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kWebViewLoadErrorNotification, view, [this](const platform::Notification &notification) {
                loadErrorOccurred(notification);
            });
    }
}

KLKelvanoBrowser::~KLKelvanoBrowser()
{
    cleanupCaptureSession();
}

// Ties action names to methods. The sender is ignored, so an action behaves the same wherever it
// comes from.
void KLKelvanoBrowser::declareActions()
{
    declareAction(QStringLiteral("goBack:"), [this](QObject *) { goBack(); });
    declareAction(QStringLiteral("goForward:"), [this](QObject *) { goForward(); });
    declareAction(QStringLiteral("handleDOMObjectCapture:"), [this](QObject *) { handleDOMObjectCapture(); });
    declareAction(QStringLiteral("handleSelectionCapture:"), [this](QObject *) { handleSelectionCapture(); });
    declareAction(QStringLiteral("handleWebPageCapture:"), [this](QObject *) { handleWebPageCapture(); });
    declareAction(QStringLiteral("exportWebPageAsPDF:"), [this](QObject *) { exportWebPageAsPDF(); });
    declareAction(QStringLiteral("capture:"), [this](QObject *) { capture(); });
    declareAction(QStringLiteral("cancelCapture:"), [this](QObject *) { cancelCapture(); });
    declareAction(QStringLiteral("done:"), [this](QObject *) { done(); });
}

QWidget *KLKelvanoBrowser::browserView() const
{
    return mInterface->browserView();
}

QWidget *KLKelvanoBrowser::topView() const
{
    return mInterface->customView();
}

KLCustomWebView *KLKelvanoBrowser::webView() const
{
    return mInterface->webView();
}

QString KLKelvanoBrowser::homePageAddress()
{
    return bundlePageAddress(QStringLiteral("index"));
}

QString KLKelvanoBrowser::errorPageAddress()
{
    return bundlePageAddress(QStringLiteral("error"));
}

// Tells only that a view exists and is not loading, not that the load succeeded; showsLoadedPage
// judges that.
bool KLKelvanoBrowser::isWebPageLoaded() const
{
    return webView() && !webView()->webView().isLoading();
}

// The address the view holds now, or an empty string without a view, which setURLFieldString
// ignores.
QString KLKelvanoBrowser::getPreviouslyLoadedURL() const
{
    return webView() ? webView()->webView().url().toString() : QString();
}

// Watches two widgets: the window's activation switches the images, and a resize of the web view
// carries the overlay along. Returning false lets the events go on to their widgets.
bool KLKelvanoBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == browserView() && event->type() == QEvent::ActivationChange)
        mInterface->setActiveImages(browserView()->isActiveWindow());
    if (watched == webView() && event->type() == QEvent::Resize)
        updateTransparentWindowFrame();
    return false;
}

// --- Opening and closing ---------------------------------------------------------------------------

void KLKelvanoBrowser::loadBrowserUIWithURL(const QString &address)
{
    // A forgotten search text keeps a later change of engine from repeating an old search.
    mSearchString.clear();
    loadURL(address.isEmpty() ? homePageAddress() : address);
}

void KLKelvanoBrowser::loadBrowserUIWithHomeURLAndPreviousSearchText()
{
    // The load comes first because it clears the window's focus and rewrites the address field;
    // focus and search text set earlier would be lost.
    loadURL(homePageAddress());
    mInterface->searchField()->setFocus();
    if (!mSearchString.isEmpty())
        mInterface->searchField()->setText(mSearchString);
}

void KLKelvanoBrowser::unloadUI()
{
    // Dropped before the cleanup, which may stop a load: an error reported by that stop must not
    // open an alert or load the error page.
    mLoadErrorObserver = {};
    cleanupCaptureSession();
}

void KLKelvanoBrowser::done()
{
    // The session is closed before the delegate is told.
    unloadUI();
    if (mDelegate)
        mDelegate->unloadUI();
}

// --- The address field -----------------------------------------------------------------------------

void KLKelvanoBrowser::setURLFieldString(const QString &address)
{
    if (address.isEmpty())
        return;
    // The two bundled pages appear as a titled placeholder instead of their file path.
    if (address == homePageAddress())
        setPlaceHolderString(formattedWebCaptureString(QStringLiteral("BROWSER_HOME_PAGE_TITLE"),
                                                       { KLBrowserAddress::searchEngineName(mActiveSearchType) }));
    else if (address == errorPageAddress())
        setPlaceHolderString(formattedWebCaptureString(QStringLiteral("BROWSER_ERROR_PAGE_TITLE"), { KLAppInfo::appName() }));
    else
        mInterface->searchField()->setText(address);
}

void KLKelvanoBrowser::setPlaceHolderString(const QString &placeholder)
{
    mInterface->setPlaceHolderString(placeholder);
}

void KLKelvanoBrowser::openGoogleSite()
{
    const QString text = mInterface->searchField()->text();
    // Kept even when empty, for changeBrowserSearchType and for the return to the home page.
    mSearchString = text;
    searchThisString(text);
    if (!text.isEmpty() && webView())
        webView()->setFocus();
}

void KLKelvanoBrowser::searchThisString(const QString &text)
{
    if (text.isEmpty())
        return;
    loadURL(KLBrowserAddress::addressForText(text, mActiveSearchType));
}

// Switches the engine and repeats the last search with it. After a search for "cats" the new
// engine is asked for "cats" at once; with no search text only the placeholder and the stored
// choice change.
void KLKelvanoBrowser::changeBrowserSearchType(int engine)
{
    mActiveSearchType = KLBrowserAddress::searchEngine(engine);
    mInterface->checkSearchEngine(mActiveSearchType);
    setPlaceHolderString(formattedWebCaptureString(QStringLiteral("BROWSER_HOME_PAGE_TITLE"),
                                                   { KLBrowserAddress::searchEngineName(mActiveSearchType) }));
    searchThisString(mSearchString);
    KLUserDefaults::setInteger(mActiveSearchType, kSearchEngineTypeKey);
    KLUserDefaults::synchronize();
}

// --- The load cycle --------------------------------------------------------------------------------

void KLKelvanoBrowser::loadURL(const QString &address)
{
    if (!webView())
        return;
    // Must precede the load: the cleanup inside stops whatever the view is loading, and would stop
    // the new page too.
    requestProcessingWillStart();
    setURLFieldString(address);
    webView()->loadWebPageWithDelgate(this, address);
}

// Prepares for a load the browser itself starts: forgets the last failure, ends the capture
// session and takes the focus from the window's field.
void KLKelvanoBrowser::requestProcessingWillStart()
{
    mLastLoadFailed = false;
    cleanupCaptureSession();
    mInterface->setCaptureButtonsEnabled(false);
    if (QWidget *focused = mInterface->searchField()->window()->focusWidget())
        focused->clearFocus();
}

// Follows the view's own signal, so it also covers loads that begin inside the page, for which
// requestProcessingWillStart has not run.
void KLKelvanoBrowser::requestProcessingDidStart()
{
    // Loading: no captures until the page is there.
    dropCaptureController();
    mInterface->setCaptureButtonsEnabled(false);
    mInterface->setReloadStopState(KLWebBrowserInterface::kStopState);
    mInterface->searchField()->startProgressWithValue(kProgressStart);
}

// Reached from the view's finish signal, from a load error and from stopLoading, so it may run
// more than once for one load. Each run replaces the controller with a fresh one aimed at the web
// view.
void KLKelvanoBrowser::requestProcessingDidEnd()
{
    mInterface->setReloadStopState(KLWebBrowserInterface::kReloadState);
    mInterface->setCaptureButtonsEnabled(true);
    // The delay leaves the final progress visible for a moment.
    QTimer::singleShot(kProgressResetMs, this, [this] { mInterface->searchField()->resetProgress(); });
    dropCaptureController();
    mWebCaptureController = std::make_shared<KLWebCaptureController>(this);
    mWebCaptureController->setTargetView(webView());
    observeAreaCount();
}

void KLKelvanoBrowser::observeAreaCount()
{
    // The handler holds a plain pointer, which stays valid because dropCaptureController removes
    // the observer before it releases the controller.
    KLWebCaptureController *controller = mWebCaptureController.get();
    mAreaCountObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kAreaSelectionCountModifiedNotification, controller, [this, controller](const platform::Notification &) {
            // In a selection mode the snap button follows the count: 0 areas disable it, 1 or more
            // enable it.
            if (isSelectionMode(controller->getWebCaptureMode()))
                mInterface->snapButton()->setEnabled(controller->getNumberOfAreaSelcted() > 0);
        });
}

void KLKelvanoBrowser::loadErrorOccurred(const platform::Notification &notification)
{
    requestProcessingDidEnd();
    // The captures were just enabled again, so this flag is what makes handleWebPageCapture refuse
    // the failed page.
    mLastLoadFailed = true;
    const auto error = notification.userInfo.value(kErrorInfoKey).value<platform::Error>();
    if (error.code() == platform::kWebLoadNotConnectedToInternet)
        KLAlertPresenter::show({ localizedWebCaptureString(QStringLiteral("Network_error_title")),
                                 localizedWebCaptureString(QStringLiteral("Network_Error")),
                                 localizedWebCaptureString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 false });
    // The description is compared with the constant regardless of case; other errors leave the
    // view as it is. Loading the error page clears mLastLoadFailed, which is why showsLoadedPage
    // also compares addresses.
    if (error.localizedDescription().compare(platform::kCannotShowURLErrorDomain, Qt::CaseInsensitive) == 0)
        loadURL(errorPageAddress());
}

void KLKelvanoBrowser::redirectedToURL(const QString &address)
{
    setURLFieldString(address);
    // Captures wait until requestProcessingDidEnd enables them.
    mInterface->setCaptureButtonsEnabled(false);
}

void KLKelvanoBrowser::frameLoaded()
{
    if (KLCustomWebView *view = webView())
        mInterface->setNavigationEnabled(view->webView().canGoBack(), view->webView().canGoForward());
}

// --- Navigation ------------------------------------------------------------------------------------

void KLKelvanoBrowser::goBack()
{
    if (!webView())
        return;
    // As in loadURL, this comes before the navigation because it stops a running load.
    requestProcessingWillStart();
    webView()->webView().goBack();
    setURLFieldString(getPreviouslyLoadedURL());
}

void KLKelvanoBrowser::goForward()
{
    if (!webView())
        return;
    requestProcessingWillStart();
    webView()->webView().goForward();
    setURLFieldString(getPreviouslyLoadedURL());
}

void KLKelvanoBrowser::reload()
{
    // Submits the field's text again, so text edited since the last load is what gets loaded.
    openGoogleSite();
}

void KLKelvanoBrowser::reloadFromShortcut()
{
    mInterface->setReloadStopState(KLWebBrowserInterface::kStopState);
    reload();
}

void KLKelvanoBrowser::stopLoading()
{
    if (webView())
        webView()->webView().stop();
    // Called directly, so that the reload button and the captures return without waiting for a
    // signal from the view.
    requestProcessingDidEnd();
}

// --- Selections ------------------------------------------------------------------------------------

void KLKelvanoBrowser::handleDOMObjectCapture()
{
    // The mode must stay as it is while images are being made.
    if (mIsCapturing)
        return;
    // The step passed in may run only after the scope bar has opened, so it tests the controller
    // again.
    handleSettingsForWebCaptureMode(KLWebCaptureController::kElementCapture, [this] {
        mInterface->setScopeBarText(localizedWebCaptureString(QStringLiteral("SCOPE_BAR_DOM_TEXT")));
        if (mWebCaptureController)
            mWebCaptureController->handleDOMObjectCapture();
    });
}

void KLKelvanoBrowser::handleSelectionCapture()
{
    if (mIsCapturing)
        return;
    handleSettingsForWebCaptureMode(KLWebCaptureController::kAreaCapture, [this] {
        mInterface->setScopeBarText(localizedWebCaptureString(QStringLiteral("SCOPE_BAR_AREA_TEXT")));
        if (mWebCaptureController)
            mWebCaptureController->handleSelectionCapture();
    });
}

// Moves the controller from its current mode to the setting the new one needs, then runs the
// completion. Between element and area capture the bar and overlay stay and the completion runs at
// once. Entering a selection mode opens the bar first and adds the overlay afterwards. Leaving one
// removes both and aims the controller at the web view again. The controller's own mode is not set
// here.
void KLKelvanoBrowser::handleSettingsForWebCaptureMode(qint32 mode, std::function<void()> completion)
{
    if (!mWebCaptureController)
        return;
    // Read before the cleanup, so that the choice below rests on the mode being left.
    const qint32 previous = mWebCaptureController->getWebCaptureMode();
    mWebCaptureController->cleanupCaptureSession();
    if (isSelectionMode(mode)) {
        // Nothing is selected yet; the area count observer enables the button.
        mInterface->snapButton()->setEnabled(false);
        if (isSelectionMode(previous)) {
            completion();
            return;
        }
        showScopeBar([this, completion = std::move(completion)] {
            // A load that started during the animation may have dropped the controller, and then
            // no overlay is wanted.
            if (!mWebCaptureController)
                return;
            addTransparentLayer();
            // Only now does the overlay exist to be the target.
            mWebCaptureController->setTargetView(mTransparentView);
            completion();
        });
        return;
    }
    if (isSelectionMode(previous)) {
        // The completion waits for the timer, while the overlay and the target change at once; it
        // therefore finds the web view in place.
        hideScopeBar(std::move(completion));
        removeTransparentLayer();
        mWebCaptureController->setTargetView(webView());
        return;
    }
    mWebCaptureController->setTargetView(webView());
    completion();
}

void KLKelvanoBrowser::showScopeBar(std::function<void()> completion)
{
    KLRoundCorneredView *bar = mInterface->scopeBar();
    bar->show();
    // With no start value the animation begins at the bar's current maximum height, which is 0
    // after hideScopeBar.
    auto *open = new QPropertyAnimation(bar, "maximumHeight", bar);
    open->setEndValue(KLWebBrowserInterface::kScopeBarHeight + 5);
    open->setDuration(kScopeBarAnimationMs);
    open->start(QAbstractAnimation::DeleteWhenStopped);
    // The timer is bound to the browser, so a destroyed browser gets no completion.
    QTimer::singleShot(kScopeBarAnimationMs, this, std::move(completion));
}

// Closes the bar without animation, yet delays a completion as long as showScopeBar does. An empty
// function schedules nothing.
void KLKelvanoBrowser::hideScopeBar(std::function<void()> completion)
{
    KLRoundCorneredView *bar = mInterface->scopeBar();
    // Lets the next showScopeBar grow from 0.
    bar->setMaximumHeight(0);
    bar->hide();
    if (completion)
        QTimer::singleShot(kScopeBarAnimationMs, this, std::move(completion));
}

// --- The overlay -----------------------------------------------------------------------------------

void KLKelvanoBrowser::addTransparentLayer()
{
    KLCustomWebView *view = webView();
    // An overlay already there is kept, so repeated calls do not stack layers.
    if (!view || mTransparentView)
        return;
    mTransparentView = new KLWebTransparentView(view);
    mTransparentView->setColor(QColor::fromRgbF(0, 0, 0, 0.5));
    mTransparentView->setWebView(view);
    // A plain pointer: the overlay has to go before the controller does, an order
    // dropCaptureController keeps.
    mTransparentView->setDelegate(mWebCaptureController.get());
    updateTransparentWindowFrame();
    mTransparentView->show();
    mTransparentView->raise();
    mTransparentView->setFocus();
}

void KLKelvanoBrowser::removeTransparentLayer()
{
    // Deleting null does nothing, so this may be called without an overlay.
    delete mTransparentView;
}

void KLKelvanoBrowser::updateTransparentWindowFrame()
{
    // The overlay is a child of the web view and needs the view's own coordinates: a view at
    // (0,40) sized 800x600 gives an overlay at (0,0) of that size.
    if (mTransparentView && webView())
        mTransparentView->setGeometry(webView()->rect());
}

// --- Captures --------------------------------------------------------------------------------------

void KLKelvanoBrowser::capture(KLWebCaptureController *)
{
    // Does nothing outside the selection modes. The argument is unused; the member controller does
    // the work.
    if (mIsCapturing || !mWebCaptureController || !isSelectionMode(mWebCaptureController->getWebCaptureMode()))
        return;
    mIsCapturing = true;
    mInterface->snapButton()->setEnabled(false);
    // A disabled widget takes no mouse or key input, so the selection cannot change while the
    // images are made.
    if (mTransparentView)
        mTransparentView->setEnabled(false);
    // Turns null if the browser is destroyed before the images arrive.
    QPointer<KLKelvanoBrowser> self(this);
    mWebCaptureController->getCaptureImageWithInfo([self](const QList<QVariantMap> &captures) {
        if (!self)
            return;
        self->mIsCapturing = false;
        // Posted before the session is resigned, because the event's kind is read from the
        // controller's current mode.
        self->postWebCaptureCount(captures.size());
        self->resignCaptureSession();
        // With no images the session still ends, but no note, document or flash follows.
        if (captures.isEmpty())
            return;
        // Leaves the controller's callback first; the documents are made on a later pass of the
        // event loop, from a copy of the list.
        QTimer::singleShot(0, self, [self, captures] {
            self->showCapturedNote(captures.size());
            if (self->mDelegate)
                self->mDelegate->setCaptureImageCount(int(captures.size()));
            self->createDocuments(captures);
            self->flashLightWithSound();
        });
    });
}

void KLKelvanoBrowser::cancelCapture()
{
    // A capture under way is not cancelled; its callback resigns the session itself.
    if (!mIsCapturing)
        resignCaptureSession();
}

// Ends the selection but keeps the controller, so another capture of the same page can follow
// without a reload.
void KLKelvanoBrowser::resignCaptureSession()
{
    hideScopeBar({});
    if (mWebCaptureController) {
        mWebCaptureController->cleanupCaptureSession();
        removeTransparentLayer();
        // The controller was aimed at the overlay, which has just been deleted.
        mWebCaptureController->setTargetView(webView());
    }
    mInterface->setCaptureButtonsEnabled(true);
}

// Ends everything tied to the current page, a running load included. Afterwards there is no
// controller until a load ends or is stopped.
void KLKelvanoBrowser::cleanupCaptureSession()
{
    if (webView() && webView()->webView().isLoading())
        webView()->webView().stop();
    mInterface->searchField()->resetProgress();
    dropCaptureController();
}

void KLKelvanoBrowser::dropCaptureController()
{
    // Goes first, since its handler uses the controller that is cleaned up and released below.
    mAreaCountObserver = {};
    if (mWebCaptureController) {
        // Read before the cleanup, to know whether the scope bar is open.
        const qint32 mode = mWebCaptureController->getWebCaptureMode();
        mWebCaptureController->cleanupCaptureSession();
        if (isSelectionMode(mode))
            hideScopeBar({});
    }
    removeTransparentLayer();
    mWebCaptureController.reset();
    // A capture under way is given up with its controller, so the next page does not start out
    // blocked.
    mIsCapturing = false;
}

bool KLKelvanoBrowser::showsLoadedPage() const
{
    return !mLastLoadFailed && getPreviouslyLoadedURL() != errorPageAddress();
}

void KLKelvanoBrowser::handleWebPageCapture()
{
    if (mIsCapturing || !mWebCaptureController)
        return;
    // A page that did not load is no capture.
    if (!showsLoadedPage()) {
        KLAlertPresenter::show({ localizedWebCaptureString(QStringLiteral("PAGE_NOT_LOADED_TITLE")),
                                 localizedWebCaptureString(QStringLiteral("PAGE_NOT_LOADED_MESSAGE")),
                                 localizedWebCaptureString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 false });
        return;
    }
    // Needs no completion: the call only clears a former selection, and the overlay is gone when
    // it returns, so the capture can begin right below.
    handleSettingsForWebCaptureMode(KLWebCaptureController::kPageCapture, [] {});
    mIsCapturing = true;
    QPointer<KLKelvanoBrowser> self(this);
    mWebCaptureController->getWebPageImageWithInfo([self](QVariantMap capture) {
        // An empty result ends the capture quietly, but the flag must be cleared or further
        // captures would be refused.
        if (!self || capture.isEmpty()) {
            if (self)
                self->mIsCapturing = false;
            return;
        }
        KLCustomWebView *view = self->webView();
        capture.insert(KLCaptureInfo::kImageScale, float(view->backingScaleFactor()));
        if (const QString title = view->webView().title(); !title.isEmpty())
            capture.insert(KLCaptureInfo::kWebPageName, title);
        // Shared by the paths with and without an archive. The capturing flag stays set until it
        // runs, so waiting for the archive also counts as capturing.
        const auto finish = [self](QVariantMap whole) {
            if (!self)
                return;
            self->mIsCapturing = false;
            self->showCapturedNote(1);
            self->createDocuments({ whole });
            if (self->mDelegate)
                self->mDelegate->setCaptureImageCount(1);
            self->flashLightWithSound();
            self->postWebCaptureCount(1);
        };
        // The archive is kept only where the capturing preferences keep it.
        if (!KLUserDefaults::boolForKey(kSaveWebArchiveState)) {
            finish(capture);
            return;
        }
        view->getWebArchiveData([capture, finish](const QByteArray &archive) mutable {
            // A missing archive does not spoil the capture; it is finished without one.
            if (!archive.isEmpty())
                capture.insert(KLCaptureInfo::kWebArchiveData, archive);
            finish(capture);
        });
    });
}

void KLKelvanoBrowser::exportWebPageAsPDF()
{
    if (mIsCapturing || !webView())
        return;
    // mPDFExport comes back through the function given in the constructor, which leads to
    // printPageToPDF with the path.
    mPDFExport->exportWebPageAsPDF(webView()->webView().title());
}

// Prints the page to the path and reports through the answer whether the file was written. Without
// a view, or during a capture, the answer is false at once.
void KLKelvanoBrowser::printPageToPDF(const QString &path, std::function<void(bool)> answer)
{
    if (!webView() || mIsCapturing) {
        answer(false);
        return;
    }
    // Printing shares the flag with the captures, so neither starts during the other.
    mIsCapturing = true;
    QPointer<KLKelvanoBrowser> self(this);
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    webView()->webView().printToPdf(path, layout, [self, answer = std::move(answer)](bool written) {
        if (self)
            self->mIsCapturing = false;
        // Outside the test for the browser: the caller gets its answer even if the browser is
        // gone.
        answer(written);
    });
}

void KLKelvanoBrowser::createDocuments(const QList<QVariantMap> &captures)
{
    KLWebCaptureDocuments::createDocuments(captures);
}

void KLKelvanoBrowser::showCapturedNote(qsizetype count)
{
    QLabel *title = mInterface->urlText();
    // One capture has a text of its own; other counts are put into the plural text, so 3 is passed
    // as "3".
    title->setText(count == 1 ? localizedWebCaptureString(QStringLiteral("CAPTURE_TAKEN_ONE"))
                              : formattedWebCaptureString(QStringLiteral("CAPTURES_TAKEN"), { QString::number(count) }));
    // The page's title again a little later, unless another page came meanwhile.
    QTimer::singleShot(kCapturedNoteMs, title, [this, shown = title->text()] {
        // A page that finished loading meanwhile has replaced the note with its title, and the
        // texts then differ.
        if (mInterface->urlText()->text() == shown && webView())
            mInterface->urlText()->setText(webView()->webView().title());
    });
}

void KLKelvanoBrowser::flashLightWithSound()
{
    KLCustomWebView *view = webView();
    if (!view)
        return;
    // The view's corner is mapped to the screen, so the flash covers only the page: a view at
    // screen point (100,200) sized 800x600 flashes just that rectangle.
    const QRect screenRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    KLCameraBehavior::flashInScreenRect(screenRect, KLUserDefaults::integerForKey(QStringLiteral("PlayClickSound")) != 0,
                                        kFlashDelay, KLUserDefaults::integerForKey(QStringLiteral("ShowFlashLight")) != 0);
}

// Counts images, not actions: three areas in one capture post three "Selection Capture" events,
// and an empty capture posts none.
void KLKelvanoBrowser::postWebCaptureCount(qsizetype count) const
{
    if (!mWebCaptureController)
        return;
    QString kind;
    switch (mWebCaptureController->getWebCaptureMode()) {
    case KLWebCaptureController::kElementCapture:
        kind = QStringLiteral("DOM Capture");
        break;
    case KLWebCaptureController::kAreaCapture:
        kind = QStringLiteral("Selection Capture");
        break;
    case KLWebCaptureController::kPageCapture:
        kind = QStringLiteral("Web-Page Capture");
        break;
    default:
        // A controller in none of the three modes has no kind to report.
        return;
    }
    // One event for each image captured.
    for (qsizetype index = 0; index < count; ++index)
        KLAnalyticsSink::post(QStringLiteral("Capture Action"), { { QStringLiteral("Web-Capture"), kind } });
}
