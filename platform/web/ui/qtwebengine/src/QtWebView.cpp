/*
 * Carries out the WebView interface with one engine view and its page. Calls go down to the page,
 * and the page's signals come back translated into the program's own load, address and progress
 * signals. Scripts answer later through callbacks, which are dropped if the view is gone by then.
 * Page pictures go through a queue, in which the end of one starts the next.
 */
#include "QtWebView.h"

#include "PageRenderer.h"
#include "PageScripts.h"
#include "WebArchiveSaver.h"
#include "WebPage.h"

#include "platform/web/WebLoadError.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPageLayout>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

namespace platform {

namespace {

// The status is looked at before the domain, so a stopped load is told as Stopped whatever error
// domain it carries. Domains not listed count as Internal.
WebLoadFailure::Kind failureKind(const QWebEngineLoadingInfo &info)
{
    using Kind = WebLoadFailure::Kind;
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
        return Kind::Stopped;
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return Kind::Connection;
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return Kind::Dns;
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return Kind::Certificate;
    case QWebEngineLoadingInfo::HttpErrorDomain:
        return Kind::Http;
    default:
        return Kind::Internal;
    }
}

// The engine's view without the menu entries that would save, download or
// inspect: the program keeps no downloads and opens no developer tools.
class EngineView : public QWebEngineView
{
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        // The actions belong to the view and are only taken out of this menu, not deleted;
        // removing one the menu does not hold has no effect.
        for (const QWebEnginePage::WebAction action :
             { QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::InspectElement,
               QWebEnginePage::DownloadLinkToDisk, QWebEnginePage::DownloadImageToDisk,
               QWebEnginePage::DownloadMediaToDisk, QWebEnginePage::OpenLinkInNewWindow,
               QWebEnginePage::OpenLinkInNewTab, QWebEnginePage::OpenLinkInNewBackgroundTab })
            menu->removeAction(pageAction(action));
        // popup() returns while the menu is still open, so the menu has to delete itself on
        // closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
};

} // namespace

QtWebView::QtWebView(QWebEngineProfile &profile, std::unique_ptr<QWebEngineProfile> privateProfile, QWidget *parent)
    : WebView(parent), mPrivateProfile(std::move(privateProfile)), mView(new EngineView), mPage(new WebPage(&profile, mView))
{
    mView->setPage(mPage);
    mPage->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    // Focus given to this widget lands on the engine's view, which handles the keys.
    setFocusProxy(mView);
    connectPage();
}

// The view is deleted by hand because child widgets otherwise go in the base class destructor,
// after the members, and thus after mPrivateProfile.
QtWebView::~QtWebView()
{
    // The page goes before the view that shows it, and before a private view's session.
    delete mView;
}

void QtWebView::connectPage()
{
    QWebEnginePage *page = mPage;
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        // A start returns early; the other outcomes all reach the lines after the switch. So a
        // failed load reports loadFailed first and then progressFinished, and listeners can rely
        // on the finish in either case.
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            mProgress = 0;
            Q_EMIT provisionalLoadStarted(info.url());
            Q_EMIT progressStarted();
            Q_EMIT historyChanged();
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // webLoadError may yield no error, and then the load ends without a failure being
            // reported.
            if (const Error error = webLoadError({ failureKind(info), info.errorCode(), info.errorString(), info.url() }))
                Q_EMIT loadFailed(error);
            break;
        }
        mProgress = 1;
        Q_EMIT progressFinished();
        Q_EMIT historyChanged();
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        // A percentage that comes outside a load is dropped, so the progress stays at 1 once a
        // load has ended. During a load, 40 percent becomes 0.4.
        if (!isLoading())
            return;
        mProgress = percent / 100.0;
        Q_EMIT progressChanged(mProgress);
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // A new address during a load is taken as a redirect of it. Without a load it is a change
        // within the page, such as a jump to a fragment.
        if (isLoading())
            Q_EMIT mainFrameRedirected(url);
        else
            Q_EMIT addressChanged(url);
    });
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(page, &QWebEnginePage::scrollPositionChanged, this, &WebView::pageScrolled);
    connect(page, &QWebEnginePage::contentsSizeChanged, this, &WebView::pageResized);
}

void QtWebView::setOutsideLinks(std::function<bool(const QUrl &)> isOutside)
{
    mPage->isOutside = std::move(isOutside);
    mPage->openOutside = [this](const QUrl &url) { Q_EMIT outsideLinkActivated(url); };
}

void QtWebView::load(const QUrl &url)
{
    // A bad address never reaches the page: the failure is emitted before load() returns, with no
    // start or finish signal around it.
    if (!url.isValid() || url.isEmpty()) {
        Q_EMIT loadFailed(cannotShowURLError(url.toString()));
        return;
    }
    mPage->load(url);
}

void QtWebView::stop()
{
    mPage->triggerAction(QWebEnginePage::Stop);
}

void QtWebView::reload()
{
    mPage->triggerAction(QWebEnginePage::Reload);
}

void QtWebView::goBack()
{
    mPage->triggerAction(QWebEnginePage::Back);
}

void QtWebView::goForward()
{
    mPage->triggerAction(QWebEnginePage::Forward);
}

bool QtWebView::canGoBack() const
{
    return mPage->history()->canGoBack();
}

bool QtWebView::canGoForward() const
{
    return mPage->history()->canGoForward();
}

bool QtWebView::isLoading() const
{
    return mPage->isLoading();
}

double QtWebView::estimatedProgress() const
{
    return mProgress;
}

QUrl QtWebView::url() const
{
    return mPage->url();
}

QString QtWebView::title() const
{
    return mPage->title();
}

// The engine reports both in device pixels.
QPointF QtWebView::scrollPosition() const
{
    // At a device pixel ratio of 1.5, a scroll position of 300 becomes 200.
    return mPage->scrollPosition() / devicePixelRatioF();
}

QSizeF QtWebView::contentsSize() const
{
    return mPage->contentsSize() / devicePixelRatioF();
}

void QtWebView::scrollWheel(const QWheelEvent &event)
{
    // The engine takes input in an inner widget, which the view names as its focus proxy, so the
    // event is sent there with its position mapped to that widget. Without such a widget the event
    // is dropped.
    QWidget *target = mView->focusProxy();
    if (!target)
        return;
    const QPointF position = target->mapFrom(this, event.position());
    QWheelEvent forwarded(position, target->mapToGlobal(position), event.pixelDelta(), event.angleDelta(),
                          event.buttons(), event.modifiers(), event.phase(), event.inverted(), event.source());
    QApplication::sendEvent(target, &forwarded);
}

void QtWebView::elementAtPoint(const QPointF &viewPoint, std::function<void(std::optional<WebElement>)> answer)
{
    QPointer<WebView> self(this);
    // The point is given in this widget's coordinates and mapped to the engine's view first. The
    // answer comes later, and not at all if this view has been deleted meanwhile.
    mPage->runJavaScript(pagescripts::elementAtPoint(mView->mapFrom(this, viewPoint)),
                         QWebEngineScript::ApplicationWorld,
                         [self, answer = std::move(answer)](const QVariant &result) {
                             if (self)
                                 answer(pagescripts::readElement(result));
                         });
}

void QtWebView::pageFacts(std::function<void(WebPageFacts)> answer)
{
    QPointer<WebView> self(this);
    mPage->runJavaScript(pagescripts::headMetaElements(), QWebEngineScript::ApplicationWorld,
                         [self, answer = std::move(answer)](const QVariant &result) {
                             // Address and title are read when the script answers, not when the
                             // facts were asked for.
                             if (self)
                                 answer({ self->url(), self->title(), pagescripts::readHeadMetaElements(result) });
                         });
}

void QtWebView::renderPage(const WebPageSpan &span, const WebPageImageLimits &limits,
                           std::function<void(Result<WebPageImage>)> answer)
{
    // Requests are served in the order they came. While a renderer exists the request just waits;
    // the end of that renderer starts it.
    mPendingRenders.append({ span, limits, std::move(answer) });
    if (!mRenderer)
        startNextRender();
}

void QtWebView::startNextRender()
{
    if (mPendingRenders.isEmpty())
        return;
    PendingRender next = mPendingRenders.takeFirst();
    QPointer<QtWebView> self(this);
    auto *renderer = new PageRenderer(*mView, next.span, next.limits,
                                      [self, answer = std::move(next.answer)](Result<WebPageImage> result) {
                                          // The answer may delete this view, so self is tested
                                          // only afterwards. The next render is queued rather than
                                          // called, which lets the finished renderer return from
                                          // its callback before another one begins. It also keeps
                                          // a long queue from nesting calls.
                                          answer(std::move(result));
                                          if (self)
                                              QMetaObject::invokeMethod(
                                                  self, [self] { self->startNextRender(); },
                                                  Qt::QueuedConnection);
                                      });
    // Set before start(), so that a picture asked for while the renderer starts up joins the
    // queue.
    mRenderer = renderer;
    renderer->start();
}

bool QtWebView::isRendering() const
{
    return mRenderer != nullptr;
}

void QtWebView::webArchive(std::function<void(Result<QByteArray>)> answer)
{
    (new WebArchiveSaver(*mPage, std::move(answer)))->start();
}

void QtWebView::printToPdf(const QString &path, const QPageLayout &layout, std::function<void(bool)> answer)
{
    // The slot needs its own connection to end it, but connect() returns that only after the slot
    // is made; the shared holder bridges the gap.
    auto finished = std::make_shared<QMetaObject::Connection>();
    *finished = connect(mPage, &QWebEnginePage::pdfPrintingFinished, this,
                        [finished, path, answer = std::move(answer)](const QString &written, bool success) {
                            // The signal comes for every print of the page, and the path alone
                            // tells them apart, so prints running at once need different paths.
                            if (written != path)
                                return;
                            // Disconnected before answering, so that a new print to the same path
                            // started from the answer does not call this one again.
                            disconnect(*finished);
                            answer(success);
                        });
    mPage->printToPdf(path, layout);
}

} // namespace platform
