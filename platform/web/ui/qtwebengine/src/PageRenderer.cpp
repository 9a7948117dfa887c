#include "PageRenderer.h"

#include "platform/web/ui/WebEngine.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <cmath>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPageRenderer, "pixmosa.platform.web")

// How long a frame may take to be shown, after which the tile is taken as
// it shows: generous, since a late frame only costs time.
constexpr int kScrollTimeoutMs = 5000;
constexpr int kPaintTimeoutMs = 2000;
// A page that cannot scroll gives no sign of a new frame: its last one is
// waited for this long.
constexpr int kStillPageMs = 400;
// A tile the same as the one before may be a frame not yet replaced.
constexpr int kSameTileMs = 300;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

bool near(qreal a, qreal b)
{
    return std::abs(a - b) < 0.5;
}

// The engine reports its scroll position in device pixels.
qreal reportedTop(const QWebEngineView &view, const QPointF &position)
{
    return position.y() / view.devicePixelRatioF();
}

} // namespace

PageRenderer::PageRenderer(QWebEngineView &view, const WebPageSpan &span, const WebPageImageLimits &limits, Answer answer)
    : QObject(&view), mView(&view), mSpan(span), mLimits(limits), mAnswer(std::move(answer))
{
    mTimeout.setSingleShot(true);
    connect(&mTimeout, &QTimer::timeout, this, [this] {
        mWait = Wait::Nothing;
        if (auto then = std::exchange(mThen, {}))
            then();
    });
    connect(&page(), &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF &position) {
        if (mWait == Wait::Scroll && near(reportedTop(*mView, position), mScrollTarget)) {
            mTimeout.stop();
            mWait = Wait::Nothing;
            if (auto then = std::exchange(mThen, {}))
                then();
        }
    });
}

// Qt drops the filter of an object that has gone from the objects it watched.
PageRenderer::~PageRenderer() = default;

QWebEnginePage &PageRenderer::page() const
{
    return *mView->page();
}

qreal PageRenderer::shownTop() const
{
    return reportedTop(*mView, page().scrollPosition());
}

void PageRenderer::start()
{
    // Kept apart from the view: its events go on while the view is destroyed,
    // when it is no longer a web view.
    mRenderWidget = mView->focusProxy();
    if (mRenderWidget)
        mRenderWidget->installEventFilter(this);
    mView->installEventFilter(this);
    run(pagescripts::pageGeometry(), [this](const QVariant &answer) {
        const std::optional<pagescripts::PageGeometry> geometry = pagescripts::readPageGeometry(answer);
        if (!geometry) {
            mAnswer(Error::make(kWebEngineErrorDomain, kWebPageImageFailed,
                                QStringLiteral("The page shows nothing that could be pictured.")));
            deleteLater();
            return;
        }
        begin(*geometry);
    });
}

bool PageRenderer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mRenderWidget && event->type() == QEvent::Paint) {
        ++mPaints;
        if (mWait == Wait::Paint) {
            mWait = Wait::Nothing;
            mTimeout.stop();
            // The frame is drawn once the paint event has been handled.
            QTimer::singleShot(0, this, [this] {
                if (auto then = std::exchange(mThen, {}))
                    then();
            });
        }
    }
    return isUserInput(event->type());
}

void PageRenderer::run(const QString &script, std::function<void(const QVariant &)> then)
{
    QPointer<PageRenderer> self(this);
    page().runJavaScript(script, QWebEngineScript::ApplicationWorld, [self, then = std::move(then)](const QVariant &answer) {
        if (self)
            then(answer);
    });
}

void PageRenderer::begin(const pagescripts::PageGeometry &geometry)
{
    mGeometry = geometry;
    mRatio = mView->devicePixelRatioF();
    const qreal top = std::clamp(mSpan.top, qreal(0), geometry.documentHeight);
    qreal bottom = std::clamp(mSpan.bottom, top, geometry.documentHeight);
    const qint64 width = qint64(std::ceil(geometry.viewportWidth * mRatio));
    const qint64 maximumRows = std::min(mLimits.maximumDeviceHeight, mLimits.maximumBytes / (4 * std::max<qint64>(width, 1)));
    if ((bottom - top) * mRatio > maximumRows) {
        bottom = top + maximumRows / mRatio;
        mResult.isCut = true;
        qCWarning(lcPageRenderer).noquote() << "the picture of the page was cut at" << maximumRows << "device pixels of"
                                            << qint64((geometry.documentHeight - top) * mRatio);
    }
    mBottom = bottom;
    mNext = top;
    mResult.pageRect = QRectF(0, top, geometry.viewportWidth, bottom - top);
    mResult.image = QImage(int(width), int(std::lround((bottom - top) * mRatio)), QImage::Format_RGB32);
    mResult.image.fill(Qt::white);
    mResult.image.setDevicePixelRatio(mRatio);
    nextTile();
}

void PageRenderer::nextTile()
{
    if (mNext >= mBottom || mResult.image.isNull()) {
        finish(std::move(mResult));
        return;
    }
    run(pagescripts::scrollTo(mNext, mTile > 0), [this](const QVariant &answer) { scrolled(answer.toDouble()); });
}

void PageRenderer::scrolled(qreal top)
{
    if (!near(shownTop(), top)) {
        awaitScroll(top);
        return;
    }
    const qreal maximumScroll = mGeometry.documentHeight - mGeometry.viewportHeight;
    if (mTile == 0 && !mNudged && maximumScroll >= 1) {
        // Nothing moved, so no new frame would tell that the page is shown:
        // a step aside and back makes one.
        mNudged = true;
        const qreal aside = top >= 1 ? top - 1 : top + 1;
        run(pagescripts::scrollTo(aside, false), [this](const QVariant &answer) {
            mScrollTarget = answer.toDouble();
            mWait = Wait::Scroll;
            mThen = [this] { nextTile(); };
            mTimeout.start(kScrollTimeoutMs);
            if (near(shownTop(), mScrollTarget))
                mTimeout.start(0);
        });
        return;
    }
    // A page that cannot scroll shows no new frame; any other has just moved,
    // and its frame comes, late on a busy machine.
    awaitPaint(maximumScroll >= 1 ? kPaintTimeoutMs : kStillPageMs, [this, top] { takeTile(top); });
}

void PageRenderer::awaitScroll(qreal top)
{
    mScrollTarget = top;
    mWait = Wait::Scroll;
    mThen = [this, top] { awaitPaint(kPaintTimeoutMs, [this, top] { takeTile(top); }); };
    mTimeout.start(kScrollTimeoutMs);
}

void PageRenderer::awaitPaint(int timeoutMs, std::function<void()> then)
{
    mWait = Wait::Paint;
    mThen = std::move(then);
    mTimeout.start(timeoutMs);
}

void PageRenderer::takeTile(qreal top)
{
    const QSize size(int(std::ceil(mGeometry.viewportWidth)), int(std::ceil(mGeometry.viewportHeight)));
    const QImage tile = mView->grab(QRect(QPoint(0, 0), size)).toImage().convertToFormat(QImage::Format_RGB32);
    if (mTile > 0 && !mRetried && tile == mPreviousTile) {
        mRetried = true;
        awaitPaint(kSameTileMs, [this, top] { takeTile(top); });
        return;
    }
    mRetried = false;
    if (!placeTile(tile, top)) {
        finish(std::move(mResult));
        return;
    }
    mPreviousTile = tile;
    ++mTile;
    nextTile();
}

// Copies the rows from the next one needed to the end of the tile (or of
// the span); false when the tile brings no new row.
bool PageRenderer::placeTile(const QImage &tile, qreal top)
{
    const qreal end = std::min(top + mGeometry.viewportHeight, mBottom);
    const int target = int(std::lround((mNext - mResult.pageRect.top()) * mRatio));
    const int source = int(std::lround((mNext - top) * mRatio));
    const int rows = std::min(int(std::lround((end - mResult.pageRect.top()) * mRatio)) - target, tile.height() - source);
    if (rows <= 0 || source < 0)
        return false;
    QImage copy = tile;
    copy.setDevicePixelRatio(1);
    QImage &image = mResult.image;
    image.setDevicePixelRatio(1);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, target), copy, QRect(0, source, std::min(copy.width(), image.width()), rows));
    painter.end();
    image.setDevicePixelRatio(mRatio);
    mNext = end;
    return true;
}

void PageRenderer::finish(Result<WebPageImage> result)
{
    mTimeout.stop();
    mWait = Wait::Nothing;
    mThen = [this, result = std::move(result)]() mutable {
        if (Answer answer = std::exchange(mAnswer, {}))
            answer(std::move(result));
        deleteLater();
    };
    // Answered once the page shows where it was.
    run(pagescripts::restore(mGeometry.scroll), [this](const QVariant &) {
        mScrollTarget = mGeometry.scroll.y();
        mWait = Wait::Scroll;
        mTimeout.start(near(shownTop(), mScrollTarget) ? 0 : kScrollTimeoutMs);
    });
}

} // namespace platform
