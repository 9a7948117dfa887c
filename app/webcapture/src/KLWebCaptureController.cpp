/*
 * Runs one capture at a time on a target view: it creates the selection session, passes the
 * overlay's drawing and input events to it, and turns the selected areas or the whole page into
 * dictionaries of image and page data. Images and page data come through nested callbacks, which
 * hold the controller weakly and look the target up again. The session gets the controller as
 * datasource and delegate through shared_from_this(), so the controller must be owned by a
 * shared_ptr before a selection starts.
 */
#include "app/webcapture/KLWebCaptureController.h"

#include "app/webcapture/KLDOMSelectionSessionManager.h"
#include "app/webcapture/KLWebCaptureTarget.h"

#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/input/Event.h"

namespace {

// The target view as the view layer draws on it: the whole visible part
// again for any rectangle.
class TargetLayerView : public KLViewLayer::View
{
public:
    explicit TargetLayerView(QWidget *view) : mView(view) {}

    void setNeedsDisplayInRect(const QRectF &) override { setNeedsDisplay(true); }
    // Reports no pending redraw at any time; update() leaves the scheduling to Qt.
    bool needsDisplay() const override { return false; }
    void setNeedsDisplay(bool needsDisplay) override
    {
        // The guarded pointer becomes null when the widget is destroyed, so a layer that outlives
        // its view draws nothing and has empty bounds.
        if (mView && needsDisplay)
            mView->update();
    }
    QRectF bounds() const override { return mView ? QRectF(mView->rect()) : QRectF(); }

private:
    QPointer<QWidget> mView;
};

} // namespace

KLWebCaptureController::KLWebCaptureController(KLWebCaptureControllerDelegate *delegate) : mDelegate(delegate)
{
}

KLWebCaptureController::~KLWebCaptureController()
{
    // A session still running is ended here, so that endSession() is not skipped when the
    // controller goes away.
    cleanupCaptureSession();
}

void KLWebCaptureController::setTargetView(QWidget *view)
{
    mTargetView = view;
    // The layer is tied to one widget, so each new target gets a new layer.
    mViewLayer = std::make_shared<KLViewLayer>(std::make_shared<TargetLayerView>(view));
}

KLWebCaptureTarget *KLWebCaptureController::target() const
{
    // Null without a view and also for a widget that does not implement the interface, so callers
    // have to test the result.
    return dynamic_cast<KLWebCaptureTarget *>(mTargetView.data());
}

KLToolsSessionView *KLWebCaptureController::getAnnotationBaseView() const
{
    return dynamic_cast<KLToolsSessionView *>(mTargetView.data());
}

void KLWebCaptureController::handleSelectionCapture()
{
    startSession(kAreaCapture, std::make_shared<KLWebSelectionSessionManager>(), KLWebSelectionSessionManager::kAreaSelection);
}

void KLWebCaptureController::handleDOMObjectCapture()
{
    startSession(kElementCapture, std::make_shared<KLDOMSelectionSessionManager>(),
                 KLWebSelectionSessionManager::kElementSelection);
}

void KLWebCaptureController::startSession(qint32 mode, std::shared_ptr<KLWebSelectionSessionManager> session,
                                          quint64 selectionType)
{
    // Has to come first: it ends the previous session and resets the mode, which would wipe the
    // new values if it ran after them.
    cleanupCaptureSession();
    mWebCaptureMode = mode;
    mSession = std::move(session);
    mSession->setDatasource(shared_from_this());
    mSession->setDelegate(shared_from_this());
    // The session must have begun before a tool is activated, because beginSession() sets up the
    // undo manager and the shape container.
    mSession->beginSession();
    mSession->activateWebSelectionTool(selectionType);
}

void KLWebCaptureController::cleanupCaptureSession()
{
    if (mSession) {
        mSession->endSession();
        mSession.reset();
    }
    mWebCaptureMode = kNoCapture;
}

qsizetype KLWebCaptureController::getNumberOfAreaSelcted() const
{
    // Without a session the count is 0, the same as for a session with no areas.
    return mSession ? mSession->getAnnotations().size() : 0;
}

void KLWebCaptureController::postCountModified()
{
    platform::NotificationCenter::defaultCenter().post(kAreaSelectionCountModifiedNotification, this);
}

void KLWebCaptureController::getCaptureImageWithInfo(std::function<void(Dictionaries)> answer)
{
    KLWebCaptureTarget *view = target();
    // This list is a snapshot. The callbacks work on it, so areas added or removed meanwhile do
    // not shift the pairing of areas and images.
    const QList<KLAnnotationObject> areas = mSession ? mSession->getAnnotations() : QList<KLAnnotationObject>();
    if (!view || areas.isEmpty()) {
        // The callback is answered on failure too, with an empty list, so a caller waiting for it
        // can go on.
        answer({});
        return;
    }
    QList<QRectF> rects;
    for (const KLAnnotationObject &area : areas)
        rects.append(area->transformedPath().bounds());
    const double scale = view->backingScaleFactor();
    // A weak pointer, so that a pending capture does not keep the controller alive.
    std::weak_ptr<KLWebCaptureController> self = weak_from_this();
    view->getCapturedImagesInRects(rects, [self, areas, scale, answer = std::move(answer)](const QList<QImage> &images) {
        const auto controller = self.lock();
        // The target is looked up again because the view may have been replaced or destroyed
        // before the images arrived.
        KLWebCaptureTarget *page = controller ? controller->target() : nullptr;
        if (!page) {
            answer({});
            return;
        }
        page->getWebPageMetaData([areas, images, scale, answer](const QVariantMap &info) {
            answer(dictionaries(areas, images, info, scale));
        });
    });
}

KLWebCaptureController::Dictionaries KLWebCaptureController::dictionaries(const QList<KLAnnotationObject> &areas,
                                                                          const QList<QImage> &images,
                                                                          const QVariantMap &page, double scale)
{
    Dictionaries list;
    // Areas and images are paired by position, up to the shorter list: three areas and two images
    // give at most two entries. A null image is skipped without moving the later pairs, so if
    // image 0 is null, area 1 still goes with image 1.
    for (qsizetype index = 0; index < areas.size() && index < images.size(); ++index) {
        if (images.at(index).isNull())
            continue;
        QVariantMap capture { { KLCaptureInfo::kCapturedImage, images.at(index) }, { KLCaptureInfo::kImageScale, float(scale) } };
        // An area with no info of its own takes the whole page data. An area that has some keeps
        // it and takes over only the description, if the page has one.
        QVariantMap info = areas.at(index)->getInfo();
        if (info.isEmpty()) {
            info = page;
        } else if (page.contains(KLCaptureInfo::kCaptureDescription)) {
            // An element takes the page's description, kept with it.
            info.insert(KLCaptureInfo::kCaptureDescription, page.value(KLCaptureInfo::kCaptureDescription));
            areas.at(index)->setInfo(info);
        }
        // Merged last, so where a key occurs in both maps the value from info replaces the one set
        // above.
        capture.insert(info);
        list.append(capture);
    }
    return list;
}

void KLWebCaptureController::getWebPageImageWithInfo(std::function<void(QVariantMap)> answer)
{
    // Set before the view is checked, so the mode stays kPageCapture even when the answer is
    // empty. A running selection session is not ended.
    mWebCaptureMode = kPageCapture;
    KLWebCaptureTarget *view = target();
    if (!view) {
        answer({});
        return;
    }
    std::weak_ptr<KLWebCaptureController> self = weak_from_this();
    view->getCapturedImage([self, answer = std::move(answer)](const QImage &image) {
        const auto controller = self.lock();
        KLWebCaptureTarget *page = controller ? controller->target() : nullptr;
        if (!page || image.isNull()) {
            answer({});
            return;
        }
        page->getWebPageMetaData([image, answer](QVariantMap info) {
            // Added to the page data after it arrives, replacing any image under that key. No
            // scale is added here, unlike for selected areas.
            info.insert(KLCaptureInfo::kCapturedImage, image);
            answer(info);
        });
    });
}

bool KLWebCaptureController::isMouseDownInSelectedArea(const platform::Event &event) const
{
    const KLToolsSessionView *view = getAnnotationBaseView();
    if (!mSession || !view)
        return false;
    // The event is in window coordinates and the areas are in document coordinates, so the point
    // is converted in two steps: window to view, then view to document.
    const QPointF point = view->translatePointToDocument(view->convertPointFromWindow(event.locationInWindow()));
    for (const KLAnnotationObject &area : mSession->getAnnotations()) {
        if (area->hitTest(point) != 0)
            return true;
    }
    return false;
}

// --- Overlay events --------------------------------------------------------------------------------

void KLWebCaptureController::drawObjects(const QRectF &visiblePageRect)
{
    if (mSession)
        mSession->drawSessionInRect(visiblePageRect);
}

void KLWebCaptureController::mouseDown(const platform::Event &event)
{
    if (!mSession)
        return;
    // The session handles the press first, so the hit test below sees the areas as this press left
    // them. A double click inside one of them then asks the delegate to capture.
    mSession->mouseDown(event);
    if (event.clickCount() == 2 && isMouseDownInSelectedArea(event) && mDelegate)
        mDelegate->capture(this);
}

void KLWebCaptureController::mouseDragged(const platform::Event &event)
{
    if (mSession)
        mSession->mouseDragged(event);
}

void KLWebCaptureController::mouseUp(const platform::Event &event)
{
    if (mSession)
        mSession->mouseUp(event);
}

void KLWebCaptureController::mouseMoved(const platform::Event &event)
{
    if (mSession)
        mSession->mouseMoved(event);
}

void KLWebCaptureController::mouseExited(const platform::Event &event)
{
    if (mSession)
        mSession->mouseExited(event);
}

void KLWebCaptureController::keyDown(const platform::Event &event)
{
    if (mSession)
        mSession->keyDown(event);
}

void KLWebCaptureController::keyUp(const platform::Event &event)
{
    if (mSession)
        mSession->keyUp(event);
}

void KLWebCaptureController::resetCursorRects()
{
    if (mSession)
        mSession->resetCursorRects();
}
