/*
 * Wraps an engine view, on screen or off it, as a widget that loads pages and answers questions
 * about them. Engine signals go on to the delegate or out as signals and notifications; captures
 * go through renderPage(), which applies the size limits and turns a failure into an empty answer.
 * Pictures, page facts and elements arrive later through callbacks, and the static helpers turn
 * them into capture dictionaries and cut-outs. Page coordinates run in points from the page's
 * top-left corner, while pictures are in device pixels, so areaImage() converts between them.
 */
#include "app/webcapture/KLCustomWebView.h"

#include "KLWebCaptureLog.h"

#include "app/webcapture/KLURLEncoder.h"

#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/web/WebLoadError.h"
#include "platform/web/ui/WebEngine.h"
#include "platform/web/ui/WebView.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

Q_LOGGING_CATEGORY(lcWebCapture, "pixmosa.app.webcapture")

namespace {

// The web archive named by an address string: a path, or a file address,
// of a file with the web archive's extension.
QString webArchivePath(const QString &address)
{
    const QString path = address.startsWith(QStringLiteral("file:")) ? QUrl(address).toLocalFile() : address;
    // A relative path is not taken for an archive, and the extension must match in case too; the
    // address then goes the way of an ordinary URL.
    if (!QFileInfo(path).isAbsolute() || QFileInfo(path).suffix() != KLCustomWebView::kWebArchiveExtension)
        return {};
    return path;
}

// Going through float first absorbs tiny errors of the scaling: 10.99999999 becomes 11 and stays
// 11, where a floor in double precision would give 10 and lose a pixel.
QRectF floored(const QRectF &rect)
{
    // Single precision, as the picture's own rectangles are.
    const auto down = [](qreal value) { return qreal(std::floor(float(value))); };
    return { down(rect.x()), down(rect.y()), down(rect.width()), down(rect.height()) };
}

} // namespace

// Null when the engine gives no view, so the constructor can rely on having one.
std::unique_ptr<KLCustomWebView> KLCustomWebView::make(QWidget *parent)
{
    std::unique_ptr<platform::WebView> view = platform::WebEngine::shared().makeView(nullptr);
    if (!view)
        return nullptr;
    return std::unique_ptr<KLCustomWebView>(new KLCustomWebView(std::move(view), false, parent));
}

std::unique_ptr<KLCustomWebView> KLCustomWebView::makeOffscreen(const QSize &size)
{
    std::unique_ptr<platform::WebView> view = platform::WebEngine::shared().makeOffscreenView(size);
    if (!view)
        return nullptr;
    return std::unique_ptr<KLCustomWebView>(new KLCustomWebView(std::move(view), true, nullptr));
}

KLCustomWebView::KLCustomWebView(std::unique_ptr<platform::WebView> view, bool offscreen, QWidget *parent)
    : QWidget(parent), mView(std::move(view)), mOffscreen(offscreen)
{
    // An off-screen view keeps its own window; a view on screen lies in this one.
    if (!mOffscreen) {
        mView->setParent(this);
        mView->setGeometry(rect());
        mView->show();
    }
    // Focus given to this widget goes to the engine's view, which is the one that takes the
    // typing.
    setFocusProxy(mView.get());
    connectView();
}

// The engine's view is both a member and, on screen, a Qt child. Members go before QWidget's
// destructor deletes the children, and a destroyed child leaves its parent's list, so it is
// deleted once.
KLCustomWebView::~KLCustomWebView() = default;

void KLCustomWebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An off-screen view keeps the size it was made with, whatever happens to this widget.
    if (!mOffscreen)
        mView->setGeometry(rect());
}

// The delegate is looked up at each signal, not at connection, since it is set by the load and may
// be null. At the start of a load it hears frameLoaded() before the new address.
void KLCustomWebView::connectView()
{
    platform::WebView *view = mView.get();
    connect(view, &platform::WebView::provisionalLoadStarted, this, [this](const QUrl &url) {
        if (mDelegate) {
            mDelegate->frameLoaded();
            mDelegate->redirectedToURL(url.toString());
        }
    });
    connect(view, &platform::WebView::mainFrameRedirected, this, [this](const QUrl &url) {
        if (mDelegate)
            mDelegate->redirectedToURL(url.toString());
    });
    connect(view, &platform::WebView::historyChanged, this, [this] {
        if (mDelegate)
            mDelegate->frameLoaded();
    });
    connect(view, &platform::WebView::loadFailed, this, &KLCustomWebView::postLoadError);
    connect(view, &platform::WebView::progressStarted, this, &KLCustomWebView::progressStarted);
    connect(view, &platform::WebView::progressChanged, this, &KLCustomWebView::progressEstimateChanged);
    connect(view, &platform::WebView::progressFinished, this, &KLCustomWebView::progressFinished);
}

// Engine failures and addresses refused before any load end in this one notification, so an
// observer needs no second path for errors.
void KLCustomWebView::postLoadError(const platform::Error &error)
{
    platform::NotificationCenter::defaultCenter().post(kWebViewLoadErrorNotification, this,
                                                       { { kErrorInfoKey, QVariant::fromValue(error) } });
}

void KLCustomWebView::loadWebPageWithDelgate(KLCustomWebViewDelegate *delegate, const QString &address)
{
    // Set before anything is loaded, so that the signals of this load reach the new delegate.
    mDelegate = delegate;
    // Archives are tried first because an absolute path is accepted here without being a URL.
    if (const QString archive = webArchivePath(address); !archive.isEmpty()) {
        loadWebArchive(archive);
        return;
    }
    const QUrl url = KLURLEncoder::URLWithUTF8String(address);
    if (!url.isValid()) {
        postLoadError(platform::cannotShowURLError(address));
        return;
    }
    mView->load(url);
}

// The engine tells MHTML by the file's name: the archive is shown from a
// private copy named so.
void KLCustomWebView::loadWebArchive(const QString &path)
{
    // Replacing the folder deletes the copy of the archive shown before. It is a member because
    // the copy must stay on disk while its page is shown.
    mArchiveFolder = std::make_unique<QTemporaryDir>();
    // Only the last extension is replaced: a file named "a.b" plus the archive's extension is
    // copied as "a.b.mhtml".
    const QString copy = mArchiveFolder->filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".mhtml"));
    if (!mArchiveFolder->isValid() || !QFile::copy(path, copy)) {
        qCWarning(lcWebCapture).noquote() << "the web archive" << path << "cannot be opened";
        postLoadError(platform::cannotShowURLError(path));
        return;
    }
    mView->load(QUrl::fromLocalFile(copy));
}

// --- Capture -------------------------------------------------------------------------------------

platform::WebPageImageLimits KLCustomWebView::imageLimits()
{
    platform::WebPageImageLimits limits;
    // The stored defaults override the limits; where a key is not set, the structure's own value
    // stays.
    limits.maximumDeviceHeight = KLUserDefaults::valueForKey(kMaximumHeightKey, limits.maximumDeviceHeight).toLongLong();
    limits.maximumBytes = KLUserDefaults::valueForKey(kMaximumBytesKey, limits.maximumBytes).toLongLong();
    return limits;
}

void KLCustomWebView::renderPage(const platform::WebPageSpan &span,
                                 std::function<void(std::optional<platform::WebPageImage>)> answer)
{
    // A failure is logged here and passed on as no picture, so the callers never see the engine's
    // error.
    mView->renderPage(span, imageLimits(), [answer = std::move(answer)](platform::Result<platform::WebPageImage> picture) {
        if (!picture) {
            qCWarning(lcWebCapture).noquote() << picture.error().localizedDescription();
            answer(std::nullopt);
            return;
        }
        answer(std::move(picture).value());
    });
}

void KLCustomWebView::getCapturedImage(std::function<void(QImage)> answer)
{
    renderPage(platform::WebPageSpan::wholePage(), [answer = std::move(answer)](std::optional<platform::WebPageImage> picture) {
        answer(picture ? picture->image : QImage());
    });
}

void KLCustomWebView::getCapturedImagesInRects(const QList<QRectF> &rects, std::function<void(QList<QImage>)> answer)
{
    // The span below starts from the first rectangle, so an empty list has to be answered before
    // it.
    if (rects.isEmpty()) {
        answer({});
        return;
    }
    // One picture for them all, of the rows they span.
    platform::WebPageSpan span { rects.first().top(), rects.first().bottom() };
    // Rectangles over rows 100 to 300 and 250 to 900 give the span 100 to 900; the horizontal
    // extent plays no part until the areas are cut out.
    for (const QRectF &rect : rects) {
        span.top = std::min(span.top, rect.top());
        span.bottom = std::max(span.bottom, rect.bottom());
    }
    renderPage(span, [this, rects, answer = std::move(answer)](std::optional<platform::WebPageImage> picture) {
        QList<QImage> images;
        // One picture per rectangle in the same order, null ones if rendering failed, so that the
        // caller can match them by index.
        for (const QRectF &rect : rects)
            images.append(picture ? areaImage(*picture, documentFrame(), rect) : QImage());
        answer(images);
    });
}

void KLCustomWebView::getWebPageMetaData(std::function<void(QVariantMap)> answer)
{
    mView->pageFacts([answer = std::move(answer)](const platform::WebPageFacts &facts) { answer(pageInformation(facts)); });
}

double KLCustomWebView::backingScaleFactor() const
{
    return mView->devicePixelRatioF();
}

void KLCustomWebView::getElementAtPoint(const QPointF &viewPoint, bool withInformation,
                                        std::function<void(QRectF, std::optional<QVariantMap>)> answer)
{
    // The answer comes later, when this widget may be gone; in that case just the element's frame
    // is given.
    QPointer<KLCustomWebView> self(this);
    mView->elementAtPoint(viewPoint, [self, withInformation, answer = std::move(answer)](const std::optional<platform::WebElement> &element) {
        if (!element) {
            answer({}, std::nullopt);
            return;
        }
        if (!withInformation || !self) {
            answer(element->frame, std::nullopt);
            return;
        }
        // The page is asked as well, to fill what the element lacks. The element is copied because
        // the reference is not good beyond this callback.
        self->getWebPageMetaData([element = *element, answer](const QVariantMap &page) {
            answer(element.frame, elementInformation(element, page));
        });
    });
}

void KLCustomWebView::getWebArchiveData(std::function<void(QByteArray)> answer)
{
    mView->webArchive([answer = std::move(answer)](platform::Result<QByteArray> archive) {
        if (!archive)
            qCWarning(lcWebCapture).noquote() << archive.error().localizedDescription();
        // A failed archive is logged and answered with empty data, so the answer still comes.
        answer(archive.valueOr({}));
    });
}

QRectF KLCustomWebView::documentFrame() const
{
    return { QPointF(0, 0), mView->contentsSize() };
}

// Removes a fixed list of fragments instead of parsing the text; the comparison is case-sensitive,
// so a tag in capitals stays.
QString KLCustomWebView::removeHTMLTagsFromString(const QString &text)
{
    QString cleaned = text;
    for (const char *tag : { "<i>", "</i>", "<b>", "</b>", "<a href", "</a><center>", "</center>", "<font>", "</font>" })
        cleaned.remove(QString::fromLatin1(tag), Qt::CaseSensitive);
    return cleaned;
}

QVariantMap KLCustomWebView::pageInformation(const platform::WebPageFacts &facts)
{
    QVariantMap info;
    if (!facts.url.isEmpty())
        info.insert(KLCaptureInfo::kCaptureURL, facts.url.toString());
    if (!facts.title.isEmpty())
        info.insert(KLCaptureInfo::kCaptureTitle, facts.title);
    // Values that are empty are passed over and do not replace an earlier one. Until both keywords
    // and a description are found, a repeated element overwrites the one before it; after that the
    // loop stops.
    for (const auto &[name, content] : facts.headMetaElements) {
        if (name.compare(QStringLiteral("keywords"), Qt::CaseInsensitive) == 0) {
            if (!content.isEmpty()) {
                QStringList tags;
                // "news, sport" gives the tags "news" and "sport".
                for (const QString &piece : content.split(QLatin1Char(',')))
                    tags.append(piece.trimmed());
                info.insert(KLCaptureInfo::kCaptureTag, tags);
            }
        } else if (name.compare(QStringLiteral("description"), Qt::CaseInsensitive) == 0) {
            if (!content.isEmpty())
                info.insert(KLCaptureInfo::kCaptureDescription, removeHTMLTagsFromString(content));
        } else {
            continue;
        }
        if (info.contains(KLCaptureInfo::kCaptureTag) && info.contains(KLCaptureInfo::kCaptureDescription))
            break;
    }
    return info;
}

QVariantMap KLCustomWebView::elementInformation(const platform::WebElement &element, const QVariantMap &page)
{
    QVariantMap info;
    if (!element.title.isEmpty())
        info.insert(KLCaptureInfo::kCaptureTitle, element.title);
    if (!element.alternativeTexts.isEmpty())
        info.insert(KLCaptureInfo::kCaptureTag, element.alternativeTexts);
    if (info.contains(KLCaptureInfo::kCaptureTitle) && info.contains(KLCaptureInfo::kCaptureTag))
        return info;
    // The element's own title and tags win; the page's fill the gaps.
    for (const QString &key : { KLCaptureInfo::kCaptureTitle, KLCaptureInfo::kCaptureTag }) {
        if (!info.contains(key) && page.contains(key))
            info.insert(key, page.value(key));
    }
    if (page.contains(KLCaptureInfo::kCaptureURL))
        info.insert(KLCaptureInfo::kCaptureURL, page.value(KLCaptureInfo::kCaptureURL));
    return info;
}

// Cuts one area out of a picture that may cover just some rows of the page, so positions are taken
// relative to the picture's own page rectangle.
QImage KLCustomWebView::areaImage(const platform::WebPageImage &picture, const QRectF &document, const QRectF &area)
{
    const qreal scale = picture.image.isNull() ? 1.0 : picture.image.devicePixelRatio();
    const QRectF onPage = document.contains(area) ? area : document.intersected(area);
    // An area wholly off the page gives black at the picture's scale: 50 by 40 points at scale 2
    // are 100 by 80 pixels.
    if (onPage.isEmpty()) {
        QImage black(area.size().toSize() * scale, QImage::Format_RGB32);
        black.fill(Qt::black);
        black.setDevicePixelRatio(scale);
        return black;
    }
    // At scale 2, with the picture starting at row 100, the area at (10, 150) of 50 by 40 points
    // becomes (20, 100) of 100 by 80 pixels. Since the values are whole already, toRect() below
    // has nothing to round up.
    const QRectF inPicture = floored(QRectF((onPage.topLeft() - picture.pageRect.topLeft()) * scale, onPage.size() * scale));
    QImage source = picture.image;
    source.setDevicePixelRatio(1);
    QImage cut = source.copy(inPicture.toRect());
    // With the ratio put back, those 100 by 80 pixels count as 50 by 40 points again when drawn.
    cut.setDevicePixelRatio(scale);
    return cut;
}
