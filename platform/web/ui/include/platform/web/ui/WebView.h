#pragma once

#include "platform/foundation/Error.h"
#include "platform/web/WebElement.h"
#include "platform/web/WebPageFacts.h"
#include "platform/web/WebPageImage.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPageLayout;
class QWheelEvent;

namespace platform {

// One web page shown in a widget, made by the WebEngine: what the program
// asks of a page, which the engine's own view answers.
//
// Loading. load() loads an address in the main frame; text that formed no
// address (an invalid URL) fails at once with the "Cannot show URL" error.
// A page that asks for a new window is loaded in this view instead. The
// view tells when a main-frame load starts (provisionalLoadStarted), when
// the main frame is redirected, and when its load fails before the page
// shows (loadFailed, with the errors of WebLoadError.h); an error status
// that comes with the server's own page is no failure. Progress runs from
// progressStarted through progressChanged (0 … 1) to progressFinished,
// whatever the end.
//
// The page. Page coordinates are CSS pixels from the top-left corner of the
// page, y downwards; at the view's zoom of 1 a CSS pixel is a point of the
// widget. scrollPosition() and contentsSize() are the engine's last report
// (pageScrolled and pageResized tell of a new one). The page's elements and
// facts are read by fixed scripts that run in a script world of the
// program's own, apart from the page's scripts, and answer later, on the
// main thread; an answer whose view is gone is dropped.
//
// Pictures. renderPage() pictures a span of the page from the view's own
// rendering: it scrolls the page, waits for each new frame to be shown and
// stitches what the view shows, elements fixed on the screen only in the
// first tile, at the view's device pixel ratio and within the limits; the
// page scrolls back and user input waits meanwhile. webArchive() saves the
// page as MHTML.
//
// Main thread only.
class WebView : public QWidget
{
    Q_OBJECT
public:
    ~WebView() override;

    // --- Loading -------------------------------------------------------------------------------
    virtual void load(const QUrl &url) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual bool isLoading() const = 0;
    // Links the user follows to addresses isOutside() answers yes for (and
    // pages that ask for a window of such an address) are not loaded;
    // outsideLinkActivated() tells of each.
    virtual void setOutsideLinks(std::function<bool(const QUrl &)> isOutside) = 0;
    // 0 … 1, 1 once the last load ended.
    virtual double estimatedProgress() const = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;

    // --- The page ------------------------------------------------------------------------------
    virtual QPointF scrollPosition() const = 0;
    virtual QSizeF contentsSize() const = 0;
    // Scrolls the page as the wheel event would over it (the event's
    // position in this widget's coordinates).
    virtual void scrollWheel(const QWheelEvent &event) = 0;
    // The element under the point (this widget's coordinates); none where
    // the page has none.
    virtual void elementAtPoint(const QPointF &viewPoint, std::function<void(std::optional<WebElement>)> answer) = 0;
    virtual void pageFacts(std::function<void(WebPageFacts)> answer) = 0;

    // --- Pictures ------------------------------------------------------------------------------
    virtual void renderPage(const WebPageSpan &span, const WebPageImageLimits &limits,
                            std::function<void(Result<WebPageImage>)> answer)
        = 0;
    // The page saved as MHTML, one file of bytes.
    virtual void webArchive(std::function<void(Result<QByteArray>)> answer) = 0;
    // The page printed by the engine to a PDF file at the path, on pages of
    // the layout, its text kept as text; the answer says whether the file
    // was written.
    virtual void printToPdf(const QString &path, const QPageLayout &layout, std::function<void(bool)> answer) = 0;
    // Whether a picture is being made (renderPage() waits its turn).
    virtual bool isRendering() const = 0;

Q_SIGNALS:
    void provisionalLoadStarted(const QUrl &url);
    void mainFrameRedirected(const QUrl &url);
    // The address changed without a load (a link within the page).
    void addressChanged(const QUrl &url);
    void loadFailed(const platform::Error &error);
    void outsideLinkActivated(const QUrl &url);
    void progressStarted();
    void progressChanged(double estimate);
    void progressFinished();
    void historyChanged();
    void titleChanged(const QString &title);
    void pageScrolled();
    void pageResized();

protected:
    explicit WebView(QWidget *parent);
};

} // namespace platform
