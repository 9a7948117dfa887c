#pragma once

#include "PageScripts.h"

#include "platform/foundation/Error.h"
#include "platform/web/WebPageImage.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWebEnginePage;
class QWebEngineView;

namespace platform {

// One picture of a span of a page, stitched from what the view shows: the
// page is scrolled tile by tile, each tile taken once the engine has shown
// the frame of its scroll position (it reports the position with the frame,
// and the view paints it next), elements fixed on the screen hidden after
// the first tile, and the page put back as it was. User input to the view
// is held off meanwhile. Ends once, with the picture or the error, and then
// deletes itself; dropped unanswered when the view goes first.
class PageRenderer : public QObject
{
public:
    using Answer = std::function<void(Result<WebPageImage>)>;

    PageRenderer(QWebEngineView &view, const WebPageSpan &span, const WebPageImageLimits &limits, Answer answer);
    ~PageRenderer() override;

    void start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Wait { Nothing,
                      Scroll,
                      Paint };

    QWebEnginePage &page() const;
    // The top row the engine says it shows, in page coordinates.
    qreal shownTop() const;
    void run(const QString &script, std::function<void(const QVariant &)> then);
    void begin(const pagescripts::PageGeometry &geometry);
    void nextTile();
    void scrolled(qreal top);
    void awaitScroll(qreal top);
    void awaitPaint(int timeoutMs, std::function<void()> then);
    void takeTile(qreal top);
    bool placeTile(const QImage &tile, qreal top);
    void finish(Result<WebPageImage> result);

    QPointer<QWebEngineView> mView;
    QPointer<QWidget> mRenderWidget;
    WebPageSpan mSpan;
    WebPageImageLimits mLimits;
    Answer mAnswer;
    pagescripts::PageGeometry mGeometry;
    qreal mRatio = 1;
    qreal mBottom = 0;
    qreal mNext = 0;
    int mTile = 0;
    bool mNudged = false;
    bool mRetried = false;
    WebPageImage mResult;
    QImage mPreviousTile;
    Wait mWait = Wait::Nothing;
    qreal mScrollTarget = 0;
    std::function<void()> mThen;
    QTimer mTimeout;
    int mPaints = 0;
};

} // namespace platform
