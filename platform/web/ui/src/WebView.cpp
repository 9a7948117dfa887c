#include "platform/web/ui/WebView.h"

#include "PageRenderer.h"
#include "PageScripts.h"
#include "WebArchiveSaver.h"
#include "WebViewEngine.h"

#include "platform/web/WebLoadError.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWheelEvent>

namespace platform {

namespace {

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
        for (const QWebEnginePage::WebAction action :
             { QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::InspectElement,
               QWebEnginePage::DownloadLinkToDisk, QWebEnginePage::DownloadImageToDisk,
               QWebEnginePage::DownloadMediaToDisk, QWebEnginePage::OpenLinkInNewWindow,
               QWebEnginePage::OpenLinkInNewTab, QWebEnginePage::OpenLinkInNewBackgroundTab })
            menu->removeAction(pageAction(action));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
};

} // namespace

WebView::Engine::Engine(QWebEngineProfile &profile)
{
    view = new EngineView;
    page = new WebPage(&profile, view);
    view->setPage(page);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

WebView::Engine::~Engine() = default;

WebView::WebView(std::unique_ptr<Engine> engine, QWidget *parent) : QWidget(parent), mEngine(std::move(engine))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEngine->view);
    setFocusProxy(mEngine->view);
    connectPage();
}

WebView::~WebView()
{
    // The page goes before the view that shows it.
    delete mEngine->view;
}

void WebView::connectPage()
{
    QWebEnginePage *page = mEngine->page;
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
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
            if (const Error error = webLoadError({ failureKind(info), info.errorCode(), info.errorString(), info.url() }))
                Q_EMIT loadFailed(error);
            break;
        }
        mProgress = 1;
        Q_EMIT progressFinished();
        Q_EMIT historyChanged();
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (!isLoading())
            return;
        mProgress = percent / 100.0;
        Q_EMIT progressChanged(mProgress);
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (isLoading())
            Q_EMIT mainFrameRedirected(url);
        else
            Q_EMIT addressChanged(url);
    });
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(page, &QWebEnginePage::scrollPositionChanged, this, &WebView::pageScrolled);
    connect(page, &QWebEnginePage::contentsSizeChanged, this, &WebView::pageResized);
}

void WebView::setOutsideLinks(std::function<bool(const QUrl &)> isOutside)
{
    mEngine->page->isOutside = std::move(isOutside);
    mEngine->page->openOutside = [this](const QUrl &url) { Q_EMIT outsideLinkActivated(url); };
}

void WebView::load(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty()) {
        Q_EMIT loadFailed(cannotShowURLError(url.toString()));
        return;
    }
    mEngine->page->load(url);
}

void WebView::stop()
{
    mEngine->page->triggerAction(QWebEnginePage::Stop);
}

void WebView::reload()
{
    mEngine->page->triggerAction(QWebEnginePage::Reload);
}

void WebView::goBack()
{
    mEngine->page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward()
{
    mEngine->page->triggerAction(QWebEnginePage::Forward);
}

bool WebView::canGoBack() const
{
    return mEngine->page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return mEngine->page->history()->canGoForward();
}

bool WebView::isLoading() const
{
    return mEngine->page->isLoading();
}

double WebView::estimatedProgress() const
{
    return mProgress;
}

QUrl WebView::url() const
{
    return mEngine->page->url();
}

QString WebView::title() const
{
    return mEngine->page->title();
}

// The engine reports both in device pixels.
QPointF WebView::scrollPosition() const
{
    return mEngine->page->scrollPosition() / devicePixelRatioF();
}

QSizeF WebView::contentsSize() const
{
    return mEngine->page->contentsSize() / devicePixelRatioF();
}

void WebView::scrollWheel(const QWheelEvent &event)
{
    QWidget *target = mEngine->view->focusProxy();
    if (!target)
        return;
    const QPointF position = target->mapFrom(this, event.position());
    QWheelEvent forwarded(position, target->mapToGlobal(position), event.pixelDelta(), event.angleDelta(),
                          event.buttons(), event.modifiers(), event.phase(), event.inverted(), event.source());
    QApplication::sendEvent(target, &forwarded);
}

void WebView::elementAtPoint(const QPointF &viewPoint, std::function<void(std::optional<WebElement>)> answer)
{
    QPointer<WebView> self(this);
    mEngine->page->runJavaScript(pagescripts::elementAtPoint(mEngine->view->mapFrom(this, viewPoint)),
                                 QWebEngineScript::ApplicationWorld,
                                 [self, answer = std::move(answer)](const QVariant &result) {
                                     if (self)
                                         answer(pagescripts::readElement(result));
                                 });
}

void WebView::pageFacts(std::function<void(WebPageFacts)> answer)
{
    QPointer<WebView> self(this);
    mEngine->page->runJavaScript(pagescripts::headMetaElements(), QWebEngineScript::ApplicationWorld,
                                 [self, answer = std::move(answer)](const QVariant &result) {
                                     if (self)
                                         answer({ self->url(), self->title(), pagescripts::readHeadMetaElements(result) });
                                 });
}

void WebView::renderPage(const WebPageSpan &span, const WebPageImageLimits &limits,
                         std::function<void(Result<WebPageImage>)> answer)
{
    mEngine->pendingRenders.append({ span, limits, std::move(answer) });
    if (!mEngine->renderer)
        startNextRender();
}

void WebView::startNextRender()
{
    if (mEngine->pendingRenders.isEmpty())
        return;
    Engine::PendingRender next = mEngine->pendingRenders.takeFirst();
    QPointer<WebView> self(this);
    auto *renderer = new PageRenderer(*mEngine->view, next.span, next.limits,
                                      [self, answer = std::move(next.answer)](Result<WebPageImage> result) {
                                          answer(std::move(result));
                                          if (self)
                                              QMetaObject::invokeMethod(
                                                  self, [self] { self->startNextRender(); },
                                                  Qt::QueuedConnection);
                                      });
    mEngine->renderer = renderer;
    renderer->start();
}

bool WebView::isRendering() const
{
    return mEngine->renderer != nullptr;
}

void WebView::webArchive(std::function<void(Result<QByteArray>)> answer)
{
    (new WebArchiveSaver(*mEngine->page, std::move(answer)))->start();
}

} // namespace platform
