/*
 * Declares the web view that puts Qt WebEngine behind the WebView interface. Results that the
 * engine gives later come back through the callbacks passed in, and the private part holds the
 * engine objects and the queue of page pictures.
 */
#pragma once

#include "platform/web/ui/WebView.h"

#include <QList>
#include <QPointer>

#include <memory>

class QWebEngineProfile;
class QWebEngineView;

namespace platform {

class WebPage;

// A web view over Qt WebEngine's own view and page; a private view also
// holds its session, deleted after the page. Page pictures wait their turn.
class QtWebView : public WebView
{
public:
    // For a private view, profile must be the object privateProfile owns. Otherwise privateProfile
    // is null, and the caller keeps profile alive longer than this view.
    QtWebView(QWebEngineProfile &profile, std::unique_ptr<QWebEngineProfile> privateProfile, QWidget *parent);
    ~QtWebView() override;

    void load(const QUrl &url) override;
    void stop() override;
    void reload() override;
    void goBack() override;
    void goForward() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    bool isLoading() const override;
    void setOutsideLinks(std::function<bool(const QUrl &)> isOutside) override;
    double estimatedProgress() const override;
    QUrl url() const override;
    QString title() const override;

    QPointF scrollPosition() const override;
    QSizeF contentsSize() const override;
    void scrollWheel(const QWheelEvent &event) override;
    void elementAtPoint(const QPointF &viewPoint, std::function<void(std::optional<WebElement>)> answer) override;
    void pageFacts(std::function<void(WebPageFacts)> answer) override;

    void renderPage(const WebPageSpan &span, const WebPageImageLimits &limits,
                    std::function<void(Result<WebPageImage>)> answer) override;
    void webArchive(std::function<void(Result<QByteArray>)> answer) override;
    void printToPdf(const QString &path, const QPageLayout &layout, std::function<void(bool)> answer) override;
    bool isRendering() const override;

private:
    // The arguments of one renderPage call, held until its turn comes.
    struct PendingRender
    {
        WebPageSpan span;
        WebPageImageLimits limits;
        std::function<void(Result<WebPageImage>)> answer;
    };

    void connectPage();
    void startNextRender();

    std::unique_ptr<QWebEngineProfile> mPrivateProfile;
    // Declared before mPage, whose initializer uses it.
    QWebEngineView *mView = nullptr;
    WebPage *mPage = nullptr;
    QList<PendingRender> mPendingRenders;
    // Becomes null by itself when the renderer is deleted, which is how isRendering() learns of
    // the end.
    QPointer<QObject> mRenderer;
    // From 0 to 1; it rests at 1 before the first load and after each one.
    double mProgress = 1.0;
};

} // namespace platform
