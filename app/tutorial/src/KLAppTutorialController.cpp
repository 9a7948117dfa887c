/*
 * Draws a guided tour over a window: a dimming overlay with holes, arrows and texts that are
 * rebuilt for each step shown. configureAppTutorialController builds the overlay and has to
 * succeed before executeWithCompletionHandler, which starts the run. showStep turns a step number
 * into holes and child widgets of the overlay, and runEnded passes the end on through the stored
 * completion. stopTutorial takes down what the first two calls set up, from the overlay and the
 * size limits to the focus and the service entry.
 */
#include "app/tutorial/KLAppTutorialController.h"

#include "app/tutorial/KLTutorialArrowView.h"
#include "app/tutorial/KLTutorialTexts.h"
#include "app/tutorial/KLTutorialWindowParts.h"

#include "app/inspectors/KLPalletteTutorialHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QTransform>

namespace {

Q_LOGGING_CATEGORY(lcTutorial, "pixmosa.app.tutorial")

constexpr double kDescriptionFontSize = 20;
// Used for the label's font and for measuring its text alike; if the two differed, the hint would
// no longer fit its frame.
constexpr double kNavigationFontSize = 24;
constexpr double kNavigationWidth = 420;
constexpr int kExitOnlyStep = 24;

// A frame of the scene (y up) in the overlay's coordinates (y down).
QRect overlayRect(const QRectF &frame, double height)
{
    // Flips the frame and rounds it outwards to whole pixels, so no edge is cut off: at height
    // 800, a frame at y 660 that is 90 high gets y 50.
    return QRectF(frame.x(), height - frame.y() - frame.height(), frame.width(), frame.height()).toAlignedRect();
}

QPainterPath flipped(const QPainterPath &path, double height)
{
    // Maps y to height - y: at height 90 the point (2, 90) becomes (2, 0).
    return QTransform(1, 0, 0, -1, 0, height).map(path);
}

} // namespace

KLAppTutorialController::KLAppTutorialController(std::unique_ptr<KLTutorialWindowParts> parts, platform::Clock &clock)
    : mParts(std::move(parts)), mRun(clock, *this)
{
}

KLAppTutorialController::~KLAppTutorialController()
{
    // The overlay sends its keys here: it goes with the controller.
    delete mOverlay;
}

bool KLAppTutorialController::configureAppTutorialController()
{
    mWindow = mParts->window();
    if (!mWindow)
        return false;
    mOverlay = new KLTutorialView(mWindow);
    mOverlay->setBgColor(QColor(0, 0, 0, 191));
    mOverlay->setDelegate(this);
    mOverlay->setGeometry(mWindow->rect());
    mOverlay->show();
    mOverlay->raise();
    holdWindowSize(true);
    mWindow->installEventFilter(this);
    return true;
}

void KLAppTutorialController::executeWithCompletionHandler(Completion completion)
{
    mCompletion = std::move(completion);
    // Without an overlay no run starts and the completion is not called here, so callers depend on
    // the result of configureAppTutorialController.
    if (!mOverlay)
        return;
    if (mWindow->isMinimized())
        mWindow->showNormal();
    else if (!mWindow->isVisible())
        mWindow->show();
    // Has to be read before the overlay takes the focus, or stopTutorial would have no earlier
    // widget to go back to.
    mCachedFocus = mWindow->focusWidget();
    mOverlay->setFocus(Qt::OtherFocusReason);
    // shared_from_this needs a shared_ptr that already owns the controller. mRegistered lets
    // stopTutorial unregister the service only after this registration.
    KLAppServices::appServices().registerServiceObject(shared_from_this(), kAppTutorialService);
    mRegistered = true;
    KLAppStatus::appStatus().setTutorialMode(true);
    mRun.start();
}

void KLAppTutorialController::stopTutorial()
{
    clearStepViews();
    if (mWindow) {
        // The filter goes before the size limits are lifted, so a resize caused by that does not
        // show the step again.
        mWindow->removeEventFilter(this);
        holdWindowSize(false);
    }
    delete mOverlay;
    if (KLAppStatus::appStatus().tutorialMode())
        KLAppStatus::appStatus().setTutorialMode(false);
    if (mCachedFocus)
        mCachedFocus->setFocus(Qt::OtherFocusReason);
    else
        mParts->restoreKeyView();
    mCachedFocus = nullptr;
    if (mRegistered) {
        // Cleared before the call, as unregistering may release a reference to this controller; no
        // member is touched afterwards.
        mRegistered = false;
        KLAppServices::appServices().unregisterService(kAppTutorialService);
    }
}

bool KLAppTutorialController::eventFilter(QObject *watched, QEvent *event)
{
    // A window laid out anew (full screen on or off) shows the step again
    // over its new frames.
    if (watched == mWindow && mOverlay && event->type() == QEvent::Resize) {
        mOverlay->setGeometry(mWindow->rect());
        showActiveStepAgain();
    } else if (watched == mWindow && mOverlay && event->type() == QEvent::ChildAdded) {
        // A part the layout puts into the window later stays under the dim.
        mOverlay->raise();
    }
    return QObject::eventFilter(watched, event);
}

void KLAppTutorialController::showActiveStepAgain()
{
    if (mRun.isRunning())
        mRun.executeStep(mRun.activeStep());
}

KLTutorialScene KLAppTutorialController::scene() const
{
    return mParts->scene();
}

void KLAppTutorialController::showStep(int step, bool show)
{
    clearStepViews();
    if (!mOverlay)
        return;
    mOverlay->setArrayOfBezierPaths({});
    if (show) {
        // The tab is switched before the scene is read, so that the frames and track states belong
        // to the page the step talks about.
        selectPalletteTab(step);
        const KLTutorialScene scene = mParts->scene();
        const double height = mOverlay->height();
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(
            step, scene, [](const QString &key, double width) { return KLTutorialTexts::fittingSize(key, width); });
        QList<QPainterPath> holes;
        for (const QPainterPath &hole : layout.holes)
            holes.append(flipped(hole, height));
        mOverlay->setArrayOfBezierPaths(holes);
        for (const KLTutorialConnector &connector : layout.connectors) {
            auto *arrow = new KLTutorialArrowView(mOverlay);
            arrow->setGeometry(overlayRect(connector.frame, height));
            // The path is relative to its connector's frame, so it is flipped by that frame's
            // height, while the frame itself is flipped by the overlay's.
            arrow->setArrowPath(flipped(connector.path, connector.frame.height()));
            arrow->show();
            mStepViews.append(arrow);
        }
        for (const KLTutorialDescription &description : layout.descriptions) {
            QLabel *label = makeLabel(description.key, kDescriptionFontSize);
            label->setGeometry(overlayRect(description.frame, height));
            label->show();
            mStepViews.append(label);
        }
        placeNavigation(step, scene);
        mOverlay->raise();
        qCInfo(lcTutorial) << "the tutorial shows step" << step;
    }
    mOverlay->update();
}

void KLAppTutorialController::runEnded(bool byUser)
{
    qCInfo(lcTutorial) << "the tutorial ended at step" << mRun.activeStep() << (byUser ? "on Escape" : "by itself");
    // The completion's owner stops the run on a later turn of the event
    // loop; the keyboard goes back to the layout now when the user left.
    if (mCompletion)
        mCompletion();
    // After Escape the tutorial mode stays on until stopTutorial clears it; a run that ended by
    // itself clears it here.
    if (byUser)
        mParts->restoreKeyView();
    else
        KLAppStatus::appStatus().setTutorialMode(false);
}

void KLAppTutorialController::selectPalletteTab(int step) const
{
    KLVideoPalletteTutorialHandler *pallette = mParts->videoPallette();
    if (!pallette)
        return;
    // Read once, before any switch. Step 19 needs the tab before the tool: from tab 0 it switches
    // to the annotation tab and then picks the tool, from tab 2 it just picks the tool. Steps
    // without a case keep the current tab.
    const qint64 tab = pallette->activeTab();
    switch (step) {
    case 15:
    case 16:
        if (tab != 0)
            pallette->switchToMediaTab();
        break;
    case 17:
        pallette->switchToToolsTab();
        break;
    case 18:
        pallette->switchToAnnotationTab();
        break;
    case 19:
        if (tab != 2)
            pallette->switchToAnnotationTab();
        pallette->switchToVideoEditImageAnnotationTool();
        break;
    case 20:
        if (tab != 3)
            pallette->switchToAudioTab();
        break;
    case 23:
        if (tab != 4)
            pallette->switchToCameraTab();
        break;
    default:
        break;
    }
}

void KLAppTutorialController::clearStepViews()
{
    // A view its parent has already deleted leaves a null QPointer, and deleting null does
    // nothing. The navigation label is not in this list, so it outlives a step.
    for (const QPointer<QWidget> &view : std::as_const(mStepViews))
        delete view;
    mStepViews.clear();
}

void KLAppTutorialController::placeNavigation(int step, const KLTutorialScene &scene)
{
    const bool alone = mRun.startStep() == kExitOnlyStep && mRun.endStep() == kExitOnlyStep;
    const QString key = alone ? QStringLiteral("Tutorial_Exit_Hint") : QStringLiteral("Tutorial_Navigation_Hint");
    // The object name holds the text key the label was made for, so the label is kept from step to
    // step and remade when the other hint is due.
    if (!mNavigation || mNavigation->objectName() != key) {
        delete mNavigation;
        mNavigation = makeLabel(key, kNavigationFontSize);
        mNavigation->setObjectName(key);
        mNavigation->setAlignment(Qt::AlignCenter);
    }
    const QSizeF size = KLTutorialTexts::fittingSize(key, kNavigationWidth, kNavigationFontSize);
    const bool video = step >= 14 && step <= 24;
    const QRectF anchor = KLTutorialGeometry::navigationAnchor(step, scene);
    const QRectF frame = KLTutorialGeometry::navigationFrame(anchor, size, video && scene.captureTrayHidden);
    mNavigation->setGeometry(overlayRect(frame, mOverlay->height()));
    mNavigation->show();
    // A label kept from an earlier step lies below the arrows and texts made since, so it has to
    // be raised again.
    mNavigation->raise();
}

QLabel *KLAppTutorialController::makeLabel(const QString &key, double fontSize)
{
    auto *label = new QLabel(KLTutorialTexts::text(key), mOverlay);
    label->setFont(KLTutorialTexts::font(fontSize));
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

void KLAppTutorialController::holdWindowSize(bool hold)
{
    if (hold) {
        // Both limits are saved first because setFixedSize overwrites them: a 1200 by 800 window
        // then has 1200 by 800 as minimum and maximum. A valid mMaximumSize marks the window as
        // held, so a second release does nothing; a second hold without a release would save the
        // fixed size instead.
        mMinimumSize = mWindow->minimumSize();
        mMaximumSize = mWindow->maximumSize();
        mWindow->setFixedSize(mWindow->size());
    } else if (mMaximumSize.isValid()) {
        mWindow->setMinimumSize(mMinimumSize);
        mWindow->setMaximumSize(mMaximumSize);
        mMaximumSize = QSize();
    }
}
