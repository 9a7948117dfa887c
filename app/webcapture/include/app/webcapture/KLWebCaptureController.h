#pragma once

#include "app/webcapture/KLBrowserViewDelegateProtocol.h"

#include "shared/annotations/KLViewLayer.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class KLWebCaptureController;
class KLWebCaptureTarget;
class KLWebSelectionSessionManager;

inline const QString kAreaSelectionCountModifiedNotification = QStringLiteral("KLAreaSelectionCountModified");

// What the controller asks of the browser: a double click inside a marked
// area snaps them all.
class KLWebCaptureControllerDelegate
{
public:
    virtual ~KLWebCaptureControllerDelegate() = default;
    virtual void capture(KLWebCaptureController *controller) = 0;
};

// The object behind the three captures of the built-in browser: the whole
// page, areas marked on it and page elements picked on it. It runs the
// selection session over its target view (the overlay over the page while
// a selection runs, else the web view) and turns the marks into capture
// dictionaries for the document engine, all areas from one picture of the
// page. Every addition and removal of a mark (undo and redo too) posts
// "KLAreaSelectionCountModified" with the controller as sender.
//
// Modes: 0 none, 1 page elements, 2 areas, 3 the whole page. Made after
// every finished load; lives in a std::shared_ptr (its session holds it
// weakly). Main thread only.
class KLWebCaptureController : public KLAnnotationToolSessionManagerDatasource,
                               public KLAnnotationToolSessionManagerDelegate,
                               public KLBrowserViewDelegateProtocol,
                               public std::enable_shared_from_this<KLWebCaptureController>
{
public:
    enum WebCaptureMode : qint32 { kNoCapture = 0,
                                   kElementCapture = 1,
                                   kAreaCapture = 2,
                                   kPageCapture = 3 };
    using Dictionaries = QList<QVariantMap>;

    explicit KLWebCaptureController(KLWebCaptureControllerDelegate *delegate);
    ~KLWebCaptureController() override;

    // The view whose page is captured: a KLWebCaptureTarget, and for a
    // session also the session's view (the overlay).
    void setTargetView(QWidget *view);
    QWidget *targetView() const { return mTargetView; }
    void handleSelectionCapture();
    void handleDOMObjectCapture();
    void cleanupCaptureSession();
    qint32 getWebCaptureMode() const { return mWebCaptureMode; }
    qsizetype getNumberOfAreaSelcted() const;
    const std::shared_ptr<KLWebSelectionSessionManager> &webSelectionSessionManager() const { return mSession; }

    // One dictionary per marked area with a picture, in the order they were
    // made: "CapturedImage", "ImageScale" and the page's or the element's
    // information.
    void getCaptureImageWithInfo(std::function<void(Dictionaries)> answer);
    // The page's information with "CapturedImage", the whole page; mode 3.
    void getWebPageImageWithInfo(std::function<void(QVariantMap)> answer);
    // Whether the event (window location) lies on any marked area, its close
    // button included.
    bool isMouseDownInSelectedArea(const platform::Event &event) const;

    // --- KLBrowserViewDelegateProtocol ----------------------------------------------------------
    void drawObjects(const QRectF &visiblePageRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void resetCursorRects() override;

    // --- The session's datasource and delegate ---------------------------------------------------
    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &) const override { return mViewLayer; }
    double zoomFactor() const override { return 1.0; }
    KLToolsSessionView *getAnnotationBaseView() const override;
    void didAddObject(const KLAnnotationObject &) override { postCountModified(); }
    void didRemoveObject(const KLAnnotationObject &) override { postCountModified(); }

private:
    void startSession(qint32 mode, std::shared_ptr<KLWebSelectionSessionManager> session, quint64 selectionType);
    void postCountModified();
    KLWebCaptureTarget *target() const;
    static Dictionaries dictionaries(const QList<KLAnnotationObject> &areas, const QList<QImage> &images,
                                     const QVariantMap &page, double scale);

    KLWebCaptureControllerDelegate *mDelegate = nullptr;
    qint32 mWebCaptureMode = kNoCapture;
    std::shared_ptr<KLViewLayer> mViewLayer;
    QPointer<QWidget> mTargetView;
    std::shared_ptr<KLWebSelectionSessionManager> mSession;
};
