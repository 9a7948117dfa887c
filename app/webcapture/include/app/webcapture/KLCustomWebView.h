#pragma once

#include "app/webcapture/KLWebCaptureTarget.h"

#include "platform/web/WebElement.h"
#include "platform/web/WebPageFacts.h"
#include "platform/web/WebPageImage.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace platform {
class Error;
class WebView;
} // namespace platform

inline const QString kWebViewLoadErrorNotification = QStringLiteral("WebViewLoadErrorNotification");
inline const QString kErrorInfoKey = QStringLiteral("ErrorInfoKey");

// What the web view tells the browser; both optional.
class QTemporaryDir;

class KLCustomWebViewDelegate
{
public:
    virtual ~KLCustomWebViewDelegate() = default;
    // A load started in the main frame; the history may have changed.
    virtual void frameLoaded() {}
    // The main frame goes to another address.
    virtual void redirectedToURL(const QString &) {}
};

// The web view of the built-in browser and of the off-screen page loader,
// over a view of the web engine (platform::WebView), and what web capture
// takes from it.
//
// Loading. An address string becomes a URL through KLURLEncoder; one that
// forms none fails at once with the "Cannot show URL" error. A web archive
// (a file whose name ends in ".webarchive", which holds MHTML) is shown
// from a private copy ending in ".mhtml", since the engine tells MHTML by
// its file name. Load failures of the main frame are posted as
// "WebViewLoadErrorNotification" (sender the view, the error under
// "ErrorInfoKey"); a page that asks for a new window loads here.
//
// Capture. Pictures come from one picture of the page per question, made
// from the view's own rendering within the size limits of the settings
// "WebPageImageMaximumHeight" (device pixels, 32,768 unless set) and
// "WebPageImageMaximumBytes" (512 MiB unless set); a page longer than
// those ends there. Page information is the page's address and title and
// its head's keywords and description; an element's is its title and
// alternative texts, the page's filling in what it lacks.
class KLCustomWebView : public QWidget, public KLWebCaptureTarget
{
    Q_OBJECT
public:
    // The picture limits' settings.
    inline static const QString kMaximumHeightKey = QStringLiteral("WebPageImageMaximumHeight");
    inline static const QString kMaximumBytesKey = QStringLiteral("WebPageImageMaximumBytes");
    inline static const QString kWebArchiveExtension = QStringLiteral("webarchive");

    // Null when the web engine can show no page here.
    static std::unique_ptr<KLCustomWebView> make(QWidget *parent);
    // A view kept outside every screen, for pages loaded off screen.
    static std::unique_ptr<KLCustomWebView> makeOffscreen(const QSize &size);
    ~KLCustomWebView() override;

    platform::WebView &webView() const { return *mView; }
    KLCustomWebViewDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLCustomWebViewDelegate *delegate) { mDelegate = delegate; }
    void loadWebPageWithDelgate(KLCustomWebViewDelegate *delegate, const QString &address);

    // --- Capture -----------------------------------------------------------------------------
    void getCapturedImage(std::function<void(QImage)> answer) override;
    void getCapturedImagesInRects(const QList<QRectF> &rects, std::function<void(QList<QImage>)> answer) override;
    void getWebPageMetaData(std::function<void(QVariantMap)> answer) override;
    double backingScaleFactor() const override;
    // The bounding box (page coordinates) of the element under the point of
    // this view, with its information when asked for; the zero rectangle
    // and no information where there is no element.
    void getElementAtPoint(const QPointF &viewPoint, bool withInformation,
                           std::function<void(QRectF, std::optional<QVariantMap>)> answer);
    void getWebArchiveData(std::function<void(QByteArray)> answer);

    // The page's frame in page coordinates.
    QRectF documentFrame() const;
    static platform::WebPageImageLimits imageLimits();
    // Without the texts "<i>", "</i>", "<b>", "</b>", "<a href",
    // "</a><center>", "</center>", "<font>", "</font>", removed in this
    // order, case-sensitively; the rest of a tag stays.
    static QString removeHTMLTagsFromString(const QString &text);
    static QVariantMap pageInformation(const platform::WebPageFacts &facts);
    static QVariantMap elementInformation(const platform::WebElement &element, const QVariantMap &page);
    // The part of the picture under area (page coordinates) on a page of
    // the document frame: a black picture of the area's size when it lies
    // off the page, else cut to the page, in the picture's pixels (rounded
    // down).
    static QImage areaImage(const platform::WebPageImage &picture, const QRectF &document, const QRectF &area);

Q_SIGNALS:
    void progressStarted();
    void progressEstimateChanged(double estimate);
    void progressFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    KLCustomWebView(std::unique_ptr<platform::WebView> view, bool offscreen, QWidget *parent);
    void connectView();
    void postLoadError(const platform::Error &error);
    void loadWebArchive(const QString &path);
    void renderPage(const platform::WebPageSpan &span, std::function<void(std::optional<platform::WebPageImage>)> answer);

    std::unique_ptr<platform::WebView> mView;
    bool mOffscreen = false;
    KLCustomWebViewDelegate *mDelegate = nullptr;
    std::unique_ptr<QTemporaryDir> mArchiveFolder;
};
