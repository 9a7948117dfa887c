/*
 * Drives the image editor: it builds the canvas, property bar and menus, runs the editing session
 * and keeps the zoom. Editing starts once the document has a readable picture; the session is then
 * wired to document, view and undo manager, and it ends on saving, on an error or with the
 * controller. Zoom requests from menus, slider, canvas and resizing meet in setZoomRatio, which
 * updates the enumerator, the controls, the document and the size of the view. Commands conclude
 * in-place text editing before they change anything through the property bar, and
 * validatePropertyBar brings the buttons back in line after changes to selection, lock or history.
 */
#include "app/imageeditor/KLImageEditorViewController.h"

#include "KLCanvasCommandSupport.h"

#include "KLEditorActionTags.h"

#include "app/imageeditor/KLAnnotationPropertyActionBase.h"
#include "app/imageeditor/KLCanvasColorChangeAction.h"
#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLImageEditorCommands.h"
#include "app/imageeditor/KLResizeCanvasAction.h"
#include "app/imageeditor/KLResizeCanvasToFitAction.h"
#include "app/imageeditor/KLResizeDocumentAction.h"
#include "app/imageeditor/KLZoomEnumerator.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLKnob.h"
#include "shared/capturedocuments/KLDocumentImageAddTask.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"
#include "shared/undo/KLUndoManager.h"

#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ResponderChain.h"
#include "platform/ui/WindowGeometry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {
// Dynamic property that carries a button's command number. It is read at click time, which lets
// validatePropertyBar turn the lock button into an unlock button by rewriting it.
const char kTagProperty[] = "tag";
const QString kFileCorruptImage = QStringLiteral("fileCorrupt");

// The tool picks of the palette that reach the session.
bool isSessionTool(quint64 id)
{
    // Other numbers are ignored by didTriggerImageEditTool. For example, 1005 and 1016 pass as the
    // two ends of the range, while 1004 and 1017 do not.
    return id == 1001 || id == 1003 || (id >= 1005 && id <= 1016) || id == 2379 || id == 3001 || id == 3006;
}

// The scroll view around the editor view; tells its owner when its size
// changed.
class KLEditorScrollView : public QScrollArea
{
public:
    // The widget inside is not resized with the scroll view, because its size follows from the
    // zoom and is set in resetEditorViewConstraints. Top-left alignment keeps a canvas smaller
    // than the viewport in the corner.
    explicit KLEditorScrollView(std::function<void()> resized) : mResized(std::move(resized))
    {
        setWidgetResizable(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class lays out the viewport first, so the owner's callback measures the new
        // size and not the old one.
        QScrollArea::resizeEvent(event);
        if (mResized)
            mResized();
    }

private:
    std::function<void()> mResized;
};
} // namespace

// The controller's side of the session: its view and its owner's hooks.
class KLImageEditorViewController::SessionOwner : public KLAnnotationToolSessionManagerDatasource,
                                                  public KLAnnotationToolSessionManagerDelegate
{
public:
    // Holds a plain reference to the controller, so it must not be called after the controller is
    // gone. The controller keeps it in mSessionOwner and, for image drops, also uses it as a sign
    // that it is still there.
    explicit SessionOwner(KLImageEditorViewController &controller) : mController(controller) {}

    KLToolsSessionView *getAnnotationBaseView() const override { return mController.mEditorView; }
    // The controller counts in percent and the session in factors: a zoom of 150 is passed on as
    // 1.5.
    double zoomFactor() const override { return mController.imageScaleFactor() / 100; }
    void didStartEditing() override
    {
        // The delegate may be of a type without this hook, or missing. In both cases the cast
        // gives null and the start of editing goes unreported.
        if (auto *host = dynamic_cast<KLImageEditorViewControllerDelegate *>(mController.delegate()))
            host->didStartEditing();
    }
    // Undo registration is on again: the undo and redo buttons follow.
    void didEndGesture() override { mController.validatePropertyBar(); }

private:
    KLImageEditorViewController &mController;
};

KLImageEditorViewController::KLImageEditorViewController()
    : mZoomEnumerator(std::make_unique<KLZoomEnumerator>())
{
    observeNotifications();
    declareResponderActions();
}

// The observers go first, since their callbacks capture this and must not be run by something
// posted while the session ends.
KLImageEditorViewController::~KLImageEditorViewController()
{
    mObservers.clear();
    if (mEditActionsSessionManager)
        mEditActionsSessionManager->endSession();
}

// Gives null both when there is no document and when the document is not an image, so one check by
// the caller covers both.
std::shared_ptr<KLImageDocument> KLImageEditorViewController::imageDocument() const
{
    return std::dynamic_pointer_cast<KLImageDocument>(document());
}

// Asking for view() first has the view loaded, since mEditorView is only set in loadView.
KLEditorView *KLImageEditorViewController::editorView()
{
    view();
    return mEditorView;
}

// Builds the widgets once and wires them to the controller. The order has reasons: the property
// bar must exist before its buttons are parented to it, the editor view before the context menus,
// and setView comes last, when the whole tree stands.
void KLImageEditorViewController::loadView()
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mContentView = new QWidget(holder);
    // The placeholder lies centred over the scroll view while it shows.
    auto *contentLayout = new QGridLayout(mContentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    mScrollView = new KLEditorScrollView([this] { frameDidChange(); });
    // The canvas takes the keys; the scroll view around it is no stop of its own.
    mScrollView->setFocusPolicy(Qt::NoFocus);
    mEditorView = new KLEditorView;
    mEditorView->setAccessibleName(imageEditorString(QStringLiteral("Editor_Canvas")));
    mScrollView->setWidget(mEditorView);
    // Scroll view and placeholder share cell 0, 0 of the grid, which lets one lie over the other.
    // showStatusImage decides which of them is seen.
    contentLayout->addWidget(mScrollView, 0, 0);
    mLoadingImageView = new KLEditPlaceholderView(mContentView);
    mLoadingImageView->hide();
    contentLayout->addWidget(mLoadingImageView, 0, 0, Qt::AlignCenter);
    layout->addWidget(mContentView, 1);

    mPropertybar = new QWidget(holder);
    auto *bar = new QHBoxLayout(mPropertybar);
    mZoomOutButton = new QToolButton(mPropertybar);
    mZoomOutButton->setText(QStringLiteral("−"));
    mZoomOutButton->setAccessibleName(platform::Bundle::mainBundle().localizedString(QStringLiteral("Menu_ZoomOut")));
    auto *zoomInButton = new QToolButton(mPropertybar);
    zoomInButton->setText(QStringLiteral("+"));
    zoomInButton->setAccessibleName(platform::Bundle::mainBundle().localizedString(QStringLiteral("Menu_ZoomIn")));
    mZoomSlidebar = new QSlider(Qt::Horizontal, mPropertybar);
    // The slider works in whole percent over the same limits as the enumerator, so its value can
    // be used as a zoom without conversion.
    mZoomSlidebar->setRange(KLZoomEnumerator::minZoomValue, KLZoomEnumerator::maxZoomValue);
    mZoomSlidebar->setAccessibleName(imageEditorString(QStringLiteral("Zoom_Slider")));
    mZoomValuelbl = new QLabel(mPropertybar);
    // The command buttons are added before the stretch and the zoom controls after it, which
    // pushes the two groups to opposite ends of the bar.
    loadPropertyBarButtons(*bar);
    loadContextMenus();
    mEditorView->setContextMenuProvider([this] { return menuForEvent(); });
    bar->addStretch(1);
    bar->addWidget(mZoomOutButton);
    bar->addWidget(mZoomSlidebar);
    bar->addWidget(zoomInButton);
    bar->addWidget(mZoomValuelbl);
    layout->addWidget(mPropertybar);
    QObject::connect(mZoomOutButton, &QToolButton::clicked, mZoomOutButton, [this] { stepZoomOut(); });
    QObject::connect(zoomInButton, &QToolButton::clicked, zoomInButton, [this] { stepZoomIn(); });
    // sliderMoved is emitted only while the user drags. A connection to valueChanged would also
    // fire when the code sets the slider to follow the zoom.
    QObject::connect(mZoomSlidebar, &QSlider::sliderMoved, mZoomSlidebar, [this](int value) { zoomRatio(value); });
    // Pressing and releasing bracket the drag for the session, so the two calls must stay a pair.
    // Without a session there is nothing to bracket.
    QObject::connect(mZoomSlidebar, &QSlider::sliderPressed, mZoomSlidebar, [this] {
        if (mEditActionsSessionManager)
            mEditActionsSessionManager->layerOptimizedOperationStarted();
    });
    QObject::connect(mZoomSlidebar, &QSlider::sliderReleased, mZoomSlidebar, [this] {
        if (mEditActionsSessionManager)
            mEditActionsSessionManager->layerOptimizedOperationStopped();
    });
    // Both scroll bars feed the document's stored scroll position, which setZoomRatio uses later
    // to show the same part of the picture again.
    for (QScrollBar *scroller : { mScrollView->horizontalScrollBar(), mScrollView->verticalScrollBar() })
        QObject::connect(scroller, &QScrollBar::valueChanged, scroller, [this] { updateScrollPointRatioOfActiveDocument(); });
    mEditorView->setZoomHandler([this](double zoom) { changeZoomTo(zoom); });
    mEditorView->setImageDropHandler(
        [this](const QStringList &paths, const QPointF &point) { didTriggerDragAndDropOfImages(paths, point); });
    mEditorView->setCreationInProgressQuery([this] {
        return mEditActionsSessionManager && mEditActionsSessionManager->isAnnotationCreationSessionInProgress();
    });
    setView(holder);
}

// Tool picks go to the session, changes to locks, layers, selection and undo history refresh the
// property bar, and changes to the document adjust the zoom or the size of the view. A
// notification without a tool number yields 0, which isSessionTool rejects.
void KLImageEditorViewController::observeNotifications()
{
    auto &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kKLToolDidExecuteNotification, [this](const platform::Notification &note) {
        didTriggerImageEditTool(note.userInfo.value(kKLToolActionIdKey).toULongLong());
    }));
    for (const QString &name : { kKLAnnotationUpdateLockNotification, kKLAnnotationUpdateDidChangeLayeringNotification,
                                 kAnnotationSelectionChangedNotification, kUndogroupDidClose, kUndoActionsRemoved }) {
        mObservers.push_back(center.addObserver(name, [this](const platform::Notification &) { validatePropertyBar(); }));
    }
    mObservers.push_back(center.addObserver(kKLDocumentUpdateSizeNotification, [this](const platform::Notification &note) {
        // A missing or zero value keeps the current zoom; another number asks for the new size to
        // be fitted.
        documentSizeDidUpdate(note.userInfo.value(kKLDocumentUpdateSizeMethodKey).toInt() != 0);
    }));
    mObservers.push_back(center.addObserver(kKLDocumentUpdateContentNotification, [this](const platform::Notification &note) {
        // Content updates may come from other documents, so the sender is compared with the
        // address of the current one. The zoom stays as it is and only the view's size and scale
        // are worked out again.
        const std::shared_ptr<KLDocument> current = document();
        if (current && note.sender == current.get())
            resetEditorViewConstraints();
    }));
}

// --- Lifecycle -----------------------------------------------------------------------------------

void KLImageEditorViewController::addToContainerView(QWidget *host)
{
    QWidget *top = editorContainerView();
    // Changing a widget's parent hides it in Qt, which is why show is called at the end.
    top->setParent(host);
    // The editor fills the host and follows its size, however the window grows.
    if (!host->layout()) {
        auto *fill = new QVBoxLayout(host);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->setSpacing(0);
    }
    host->layout()->addWidget(top);
    top->show();
    validatePropertyBar();
}

// Having a document is not enough: the serialize service must also report it as loaded.
// validatePropertyBar uses the same test for the zoom slider.
bool KLImageEditorViewController::canEditDocument() const
{
    const std::shared_ptr<KLDocument> current = document();
    return current
        && KLDocumentSerializeService::sharedService()->documentLoadState(current) == KLDocumentSerializeService::kDocumentLoaded;
}

// Called before the document is ready: as long as it is not loaded, the animated placeholder
// stands in for the canvas. The property bar shows only for documents of media type 0.
void KLImageEditorViewController::prepareForEditing()
{
    editorView()->resetScaling();
    if (!canEditDocument())
        showStatusImage(QString(), true);
    mPropertybar->setVisible(document() && document()->documentMediaType() == 0);
}

// Leaves the session unset when there is no image document or its picture cannot be used; the
// latter also shows the corrupt-file placeholder. Otherwise it creates the session and ends by
// showing the picture at its initial zoom.
void KLImageEditorViewController::startEditing()
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    if (!edited)
        return;
    if (!hasReadablePicture(*edited)) {
        showStatusImage(kFileCorruptImage, false);
        return;
    }
    edited->setZoomLocked(false);
    mSessionOwner = std::make_shared<SessionOwner>(*this);
    mEditActionsSessionManager = std::make_shared<KLImageEditActionsManager>();
    // Datasource, delegate, document, view and undo manager are all set before beginSession, so
    // the session starts with its surroundings complete. The editor view gets the session as its
    // event handler just before that.
    mEditActionsSessionManager->setDatasource(mSessionOwner);
    mEditActionsSessionManager->setDelegate(mSessionOwner);
    mEditActionsSessionManager->setDocument(edited);
    mEditActionsSessionManager->setEditorView(editorView());
    mEditActionsSessionManager->setSessionUndoManager(edited->undoManager());
    mEditorView->setEventHandler(mEditActionsSessionManager);
    mEditActionsSessionManager->beginSession();
    showContentImage();
    validatePropertyBar();
}

// The session is ended before the pointer is dropped. With the pointer empty, the validation at
// the end finds no session and disables the buttons that depend on it.
void KLImageEditorViewController::cancelEditWithError(const platform::Error &)
{
    if (mEditActionsSessionManager)
        mEditActionsSessionManager->endSession();
    mEditActionsSessionManager.reset();
    showStatusImage(kFileCorruptImage, false);
    validatePropertyBar();
}

// The picture counts as readable when there is a canvas object and both sides are at least 1. A
// canvas of 0.5 by 300 is refused.
bool KLImageEditorViewController::hasReadablePicture(const KLImageDocument &document)
{
    const QSizeF canvas = document.getCanvasRect().size();
    return document.getCanvasObject() && canvas.width() >= 1 && canvas.height() >= 1;
}

// isHidden is used rather than isVisible, because it reports the placeholder's own state even
// while the window around it is not on screen.
bool KLImageEditorViewController::isPlaceholderShown() const
{
    return mLoadingImageView && !mLoadingImageView->isHidden();
}

// An empty name without animation means the picture itself: the placeholder goes and the canvas
// comes back. Otherwise the canvas is hidden and the placeholder shows either the animation or the
// named image. When animating is set the name is not used.
void KLImageEditorViewController::showStatusImage(const QString &imageName, bool animating)
{
    view();
    if (imageName.isEmpty() && !animating) {
        mLoadingImageView->removePlaceholder();
        mEditorView->show();
        return;
    }
    mEditorView->resetScaling();
    mEditorView->hide();
    if (animating)
        mLoadingImageView->showAnimatingView();
    else
        mLoadingImageView->showPlaceholderImage(imageName);
    mLoadingImageView->show();
    // Both widgets lie in the same cell, so the placeholder has to be brought to the front.
    mLoadingImageView->raise();
}

// Open text is concluded while the session still exists, because concluding also resets the
// session's cursor and selection mode. The scroll position is written to the document last.
void KLImageEditorViewController::saveEditing()
{
    concludePendingEditing();
    if (mEditActionsSessionManager)
        mEditActionsSessionManager->endSession();
    mEditActionsSessionManager.reset();
    updateScrollPointRatioOfActiveDocument();
}

// The placeholder is removed and the document handed to the view before the zoom is set, since
// setZoomRatio resizes and scrolls that view.
void KLImageEditorViewController::showContentImage()
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    if (!edited)
        return;
    showStatusImage(QString(), false);
    mEditorView->setImageDocument(edited);
    const double fit = KLZoomEnumerator::imageFitAspectRatio(canvasSize(), scrollViewSize(), backingScaleFactor());
    mZoomEnumerator->setZoomToFitRatio(fit);
    double stored = edited->zoomRatioInPercentage();
    // A stored zoom that equals the fit ratio by the old document rule is taken to mean fit to
    // window. It is replaced by the fit ratio as it is worked out now, in the document too, so the
    // picture still opens fitted.
    if (stored == KLZoomEnumerator::oldDocumentZoomToFitRatio(canvasSize(), scrollViewSize(), backingScaleFactor())) {
        edited->setZoomRatioInPercentage(fit);
        stored = fit;
    }
    setZoomRatio(KLZoomEnumerator::initialZoom(stored, canvasSize(), scrollViewSize(), backingScaleFactor()));
}

// --- Zoom ----------------------------------------------------------------------------------------

double KLImageEditorViewController::backingScaleFactor() const
{
    return mEditorView ? mEditorView->backingScaleFactor() : 1.0;
}

// maximumViewportSize is the size the viewport would have without scroll bars. The fit ratio
// therefore does not change when the bars come or go.
QSizeF KLImageEditorViewController::scrollViewSize() const
{
    // The scroll view's frame inside its border.
    return mScrollView ? QSizeF(mScrollView->maximumViewportSize()) : QSizeF();
}

QSizeF KLImageEditorViewController::canvasSize() const
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    return edited ? edited->getCanvasRect().size() : QSizeF();
}

// In percent, as the enumerator keeps it: 100 stands for a factor of 1.
double KLImageEditorViewController::imageScaleFactor() const
{
    return mZoomEnumerator->currentZoomValue();
}

double KLImageEditorViewController::zoomToFitRatio() const
{
    return mZoomEnumerator->zoomToFitRatio();
}

// The common path for zoom changes. The scale is stored first, because resetEditorViewConstraints
// reads it back to size the view, and the scroll position is restored last, because it depends on
// that size. The zoom state is noted even without a document; the rest needs one.
void KLImageEditorViewController::setZoomRatio(double zoom)
{
    mZoomState = KLZoomEnumerator::zoomState(
        zoom, KLZoomEnumerator::imageFitAspectRatio(canvasSize(), scrollViewSize(), backingScaleFactor()));
    if (!imageDocument())
        return;
    concludePendingEditing();
    setImageScaleFactor(zoom);
    resetEditorViewConstraints();
    // Without scroll bars there is no position to restore, as the whole canvas is in sight.
    if (mEditorView->isScrollerVisible())
        loadScrollPointFromActiveDocument();
}

// Needs an image document, which setZoomRatio has checked before calling. It brings the slider,
// label, zoom-out button and document in line with the value and then announces it.
void KLImageEditorViewController::setImageScaleFactor(double zoom)
{
    mZoomEnumerator->setCurrentZoomValue(zoom);
    // Read back from the enumerator instead of using the argument, so the controls and the
    // document follow the value it actually holds.
    const double current = mZoomEnumerator->currentZoomValue();
    {
        // The slider's signals are blocked while it follows the zoom, so that setting it cannot
        // start another zoom change.
        const QSignalBlocker quiet(mZoomSlidebar);
        mZoomSlidebar->setValue(int(current));
    }
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    // The percentage is cut and not rounded: 66.7 shows as 66%. Two values have their own text,
    // and when the maximum is also the fit ratio, the fit text wins because it is set last.
    QString text = QString::number(qint64(current)) + u'%';
    if (current == KLZoomEnumerator::maxZoomValue)
        text = bundle.localizedString(QStringLiteral("ZoomSliderMaxToolTip"));
    if (current == mZoomEnumerator->zoomToFitRatio())
        text = bundle.localizedString(QStringLiteral("ZoomSliderFitToolTip"));
    mZoomValuelbl->setText(text);
    mZoomOutButton->setEnabled(current != KLZoomEnumerator::minZoomValue);
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    // The document stores the zoom twice in different units: 150 becomes a factor of 1.5 and a
    // percentage of 150.
    edited->setZoomFactor(current / 100);
    edited->setZoomRatioInPercentage(current);
    // The sender is passed as a KLDocument pointer. Observers compare plain addresses, and the
    // address of a base class can differ from that of the derived object.
    platform::NotificationCenter::defaultCenter().post(kZoomValuesDidChange, static_cast<const KLDocument *>(edited.get()),
                                                       { { kZoomFactorKey, float(current) } });
}

// Sizes and scales the view for the current zoom without changing that zoom. It returns early
// without a view or document, so notifications may call it at any stage.
void KLImageEditorViewController::resetEditorViewConstraints()
{
    if (!mEditorView || !imageDocument())
        return;
    const QSizeF size
        = KLZoomEnumerator::editorViewSize(imageScaleFactor(), canvasSize(), scrollViewSize(), backingScaleFactor());
    mEditorView->resize(size.toSize());
    // The scale is a factor per device pixel, hence the division by the screen's scale: at 100
    // percent on a screen with a scale of 2 it is 100 / (2 * 100) = 0.5.
    mEditorView->setScaleValue(imageScaleFactor() / (backingScaleFactor() * 100));
}

void KLImageEditorViewController::zoomIn()
{
    setZoomRatio(KLZoomEnumerator::menuZoomIn(imageScaleFactor()));
}

void KLImageEditorViewController::zoomOut()
{
    setZoomRatio(KLZoomEnumerator::menuZoomOut(imageScaleFactor()));
}

bool KLImageEditorViewController::isZoomInEnabled() const
{
    return imageScaleFactor() < KLZoomEnumerator::maxZoomValue;
}

bool KLImageEditorViewController::isZoomOutEnabled() const
{
    return imageScaleFactor() > KLZoomEnumerator::minZoomValue;
}

void KLImageEditorViewController::actualSize()
{
    setZoomRatio(KLZoomEnumerator::actualZoomValue);
}

void KLImageEditorViewController::zoomToFit()
{
    setZoomRatio(zoomToFitRatio());
}

// The steps of the property bar's buttons also take the fit ratio into account, while the menu's
// zoom commands start from the current zoom alone.
void KLImageEditorViewController::stepZoomIn()
{
    setZoomRatio(KLZoomEnumerator::stepZoomIn(imageScaleFactor(), zoomToFitRatio()));
}

void KLImageEditorViewController::stepZoomOut()
{
    setZoomRatio(KLZoomEnumerator::stepZoomOut(imageScaleFactor(), zoomToFitRatio()));
}

// The value passes through the enumerator first and is read back, so setZoomRatio works out the
// fit state from the value that will really be in use.
void KLImageEditorViewController::changeZoomTo(double zoom)
{
    mZoomEnumerator->setCurrentZoomValue(zoom);
    setZoomRatio(imageScaleFactor());
}

// A slider position that the enumerator considers near enough to the fit ratio is replaced by that
// ratio. This lets the user hit a fit such as 43.7 exactly, although the slider only knows whole
// numbers.
void KLImageEditorViewController::zoomRatio(int sliderValue)
{
    const double zoom
        = KLZoomEnumerator::snapZoomValue(sliderValue, zoomToFitRatio()) ? zoomToFitRatio() : double(sliderValue);
    setZoomRatio(zoom);
}

// Keeps a fitted picture fitted as the window changes: if fit was 40 and the larger window gives
// 60, the zoom becomes 60. A zoom that was not fitted stays at its value.
void KLImageEditorViewController::frameDidChange()
{
    if (!imageDocument() || mApplyingZoom)
        return;
    // Resizing the view can move the scroll bars and trigger another resize. While the flag is
    // set, a nested call returns at once and updateScrollPointRatioOfActiveDocument leaves the
    // stored position alone.
    mApplyingZoom = true;
    mZoomEnumerator->setZoomToFitRatio(
        KLZoomEnumerator::imageFitAspectRatio(canvasSize(), scrollViewSize(), backingScaleFactor()));
    setZoomRatio(mZoomState == KLZoomEnumerator::KLEditorZoomStateFit ? zoomToFitRatio() : imageScaleFactor());
    mApplyingZoom = false;
}

// The new canvas size changes the fit ratio, so that is worked out first. Then the picture is
// either fitted or kept at its zoom, in which case setZoomRatio still resizes the view around the
// new canvas.
void KLImageEditorViewController::documentSizeDidUpdate(bool fit)
{
    if (!imageDocument())
        return;
    mZoomEnumerator->setZoomToFitRatio(
        KLZoomEnumerator::imageFitAspectRatio(canvasSize(), scrollViewSize(), backingScaleFactor()));
    setZoomRatio(fit ? zoomToFitRatio() : imageScaleFactor());
}

// Stores the centre of the visible part relative to the view's size and not in pixels, so it can
// be applied again at another zoom.
void KLImageEditorViewController::updateScrollPointRatioOfActiveDocument()
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    if (!edited || !mEditorView || mApplyingZoom)
        return;
    edited->setScrollPointRatio(
        KLZoomEnumerator::scrollPointRatio(mEditorView->visibleRect().center(), QSizeF(mEditorView->size())));
}

// The counterpart of updateScrollPointRatioOfActiveDocument. It has to run after the view was
// resized, because the stored ratio is turned into a point of the current size.
void KLImageEditorViewController::loadScrollPointFromActiveDocument()
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    if (!edited)
        return;
    const QPointF centre = KLZoomEnumerator::scrollCentreForRatio(edited->scrollPointRatio(), QSizeF(mEditorView->size()));
    const QSize visible = mScrollView->viewport()->size();
    // The view's y grows upwards, the scroll bar's downwards.
    mScrollView->horizontalScrollBar()->setValue(qRound(centre.x() - visible.width() / 2.0));
    // With a view 1000 high, 400 of it visible and a centre at y 700, the bar is set to 1000 - 700
    // - 200 = 100. The scroll bar itself limits values beyond its range.
    mScrollView->verticalScrollBar()->setValue(qRound(mEditorView->height() - centre.y() - visible.height() / 2.0));
}

// The images are added by a task kept in a member until it finishes. The previous selection is
// emptied before the task starts.
void KLImageEditorViewController::didTriggerDragAndDropOfImages(const QStringList &paths, const QPointF &location)
{
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    if (!edited || !mEditActionsSessionManager)
        return;
    clearSelection();
    // The task's callbacks hold the session and its owner weakly, so a running task does not
    // prolong their lives. Objects that arrive after the session is gone are dropped.
    const std::weak_ptr<KLImageEditActionsManager> session = mEditActionsSessionManager;
    const std::weak_ptr<SessionOwner> owner = mSessionOwner;
    QWidget *window = view()->window();
    mDocumentImageAddTask = std::make_shared<KLDocumentImageAddTask>(
        edited->documentKey(), paths, location,
        [session](const KLDocumentImageAddRequest::Objects &added) {
            if (const auto target = session.lock())
                target->executeAddAnnotationsAction(added);
        },
        [window] { return std::make_unique<KLProgressUIController>(window); },
        [this, owner](const std::optional<KLDocumentImageAddRequest::Objects> &) {
            // The member is reset on the main queue and not inside the callback, where the task
            // would be destroying itself. The owner is tested there, at the last moment before
            // this is touched.
            platform::dispatchMain([this, owner] {
                // The owner lives as long as this controller's session.
                if (owner.lock())
                    mDocumentImageAddTask.reset();
            });
        });
    mDocumentImageAddTask->executeTask();
}

// Runs the select action with an empty set instead of altering the container directly, so
// deselecting takes the same way as other selections.
void KLImageEditorViewController::clearSelection()
{
    if (mEditActionsSessionManager)
        KLAnnotateSelectAction(mEditActionsSessionManager, mEditActionsSessionManager->annotationsSelectionContainer())
            .executeSelection({});
}

void KLImageEditorViewController::didTriggerImageEditTool(quint64 actionId)
{
    if (mEditActionsSessionManager && isSessionTool(actionId))
        mEditActionsSessionManager->didExecuteEditAction(actionId);
}

// --- In-place text box ---------------------------------------------------------------------------

bool KLImageEditorViewController::textBoxIsVisible() const
{
    return mEditorView && mEditorView->textEditingHost().isEditing();
}

// Returns at once when no text box is open, so commands can call it without asking first.
void KLImageEditorViewController::concludePendingEditing()
{
    if (!textBoxIsVisible())
        return;
    // The text is finished before the rest: the focus then returns to the canvas, the open undo
    // group is closed with the text change inside it, and the session leaves its selection mode
    // last.
    mEditorView->finishEditing();
    if (mEditActionsSessionManager)
        mEditActionsSessionManager->setAsCurrentCursor();
    platform::ResponderChain::makeFirstResponder(mEditorView);
    if (const std::shared_ptr<KLImageDocument> edited = imageDocument(); edited && edited->undoManager())
        edited->undoManager()->endUndoGrouping();
    if (mEditActionsSessionManager)
        mEditActionsSessionManager->cleanupSelectionMode();
}

// --- Commands ------------------------------------------------------------------------------------

std::shared_ptr<KLAnnotationSelectionContainerInterface> KLImageEditorViewController::annotationSelectionContainer() const
{
    return mEditActionsSessionManager ? mEditActionsSessionManager->annotationsSelectionContainer() : nullptr;
}

std::shared_ptr<KLPropertiesHandler> KLImageEditorViewController::propertyHandlerForTool(qint64 toolId) const
{
    return mEditActionsSessionManager ? mEditActionsSessionManager->propertyHandlerForTool(static_cast<quint64>(toolId))
                                      : nullptr;
}

// --- Property bar ------------------------------------------------------------------------------------

void KLImageEditorViewController::loadPropertyBarButtons(QHBoxLayout &bar)
{
    const std::pair<int, QString> buttons[] = {
        { kUndoTag, QStringLiteral("Undo") },
        { kRedoTag, QStringLiteral("Redo") },
        { kFlipHorizontalTag, QStringLiteral("Mirror") },
        { kFlipVerticalTag, QStringLiteral("Flip") },
        { kFrontLayerTag, QStringLiteral("Forward") },
        { kBackLayerTag, QStringLiteral("Back") },
        { kLockTag, QStringLiteral("Lock") },
        { kFitCanvasTag, QStringLiteral("Fit Objects") },
        { kSelectCanvasTag, QStringLiteral("Canvas") },
    };
    for (const auto &[tag, title] : buttons) {
        auto *button = new QToolButton(mPropertybar);
        button->setText(title);
        button->setProperty(kTagProperty, tag);
        button->setEnabled(false);
        QObject::connect(button, &QToolButton::clicked, button, [this, button] { propertyBarButtonClicked(*button); });
        bar.addWidget(button);
        mPropertyBarButtons.push_back(button);
    }
}

// The lock button answers to both the lock and the unlock tag, since its own tag changes with the
// selection. A tag without a button gives null, and validatePropertyBar uses the result without a
// check, so the tags it lists must all be in loadPropertyBarButtons.
QToolButton *KLImageEditorViewController::propertyBarButton(int tag) const
{
    for (QToolButton *button : mPropertyBarButtons) {
        const int own = button->property(kTagProperty).toInt();
        if (own == tag || ((tag == kLockTag || tag == kUnlockTag) && (own == kLockTag || own == kUnlockTag)))
            return button;
    }
    return nullptr;
}

// Made afresh for each use, so it holds the session and document of that moment. The result shares
// ownership of both, and its text query captures this; it should not be kept for later.
KLImageEditorCommands KLImageEditorViewController::commands() const
{
    KLImageEditorCommands numbered(mEditActionsSessionManager, imageDocument());
    numbered.setTextEditingQuery([this] { return textBoxIsVisible(); });
    return numbered;
}

void KLImageEditorViewController::propertyBarButtonClicked(QToolButton &button)
{
    // Typed text becomes part of the document before the command runs. For undo this means that
    // the step applies to the finished text edit.
    concludePendingEditing();
    const KLImageEditorCommands numbered = commands();
    switch (button.property(kTagProperty).toInt()) {
    case kUndoTag:
        performUndo();
        break;
    case kRedoTag:
        performRedo();
        break;
    case kFlipHorizontalTag:
        numbered.handleAnnotationAction(KLImageEditorCommands::kFlipHorizontal);
        break;
    case kFlipVerticalTag:
        numbered.handleAnnotationAction(KLImageEditorCommands::kFlipVertical);
        break;
    case kFrontLayerTag:
        numbered.handleAnnotationAction(KLImageEditorCommands::kFrontLayer);
        break;
    case kBackLayerTag:
        numbered.handleAnnotationAction(KLImageEditorCommands::kBackLayer);
        break;
    // Both tags send kLock, which is enough: the handler asks the selection whether to lock or
    // unlock.
    case kLockTag:
    case kUnlockTag:
        numbered.handleAnnotationAction(KLImageEditorCommands::kLock);
        break;
    case kFitCanvasTag:
        handleDocumentPropertyUpdareAction(kResizeCanvasToFit);
        break;
    case kSelectCanvasTag:
        selectCanvas();
        break;
    default:
        break;
    }
    validatePropertyBar();
}

// Called from many places, among them notifications, which can come before the view is loaded or
// on another thread. Widgets may only be touched on their own thread, so such calls are dropped.
void KLImageEditorViewController::validatePropertyBar()
{
    if (!isViewLoaded() || QThread::currentThread() != mPropertybar->thread())
        return;
    const KLImageEditorCommands numbered = commands();
    const std::shared_ptr<KLImageDocument> edited = imageDocument();
    const std::shared_ptr<KLUndoManager> undo = edited ? edited->undoManager() : nullptr;
    // False without a document, for media type 1, while text is being typed, or when the undo
    // manager is missing or switched off. The two uses in the table rely on this, since they read
    // undo without another null check.
    const bool undoable = edited && edited->documentMediaType() != 1 && !textBoxIsVisible() && undo && undo->isUndoEnabled();
    const std::pair<int, bool> states[] = {
        { kFlipHorizontalTag, numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kFlipHorizontal) },
        { kFlipVerticalTag, numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kFlipVertical) },
        { kFrontLayerTag, numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kFrontLayer) },
        { kBackLayerTag, numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kBackLayer) },
        { kUndoTag, undoable && undo->canUndo() },
        { kRedoTag, undoable && undo->canRedo() },
        { kFitCanvasTag, KLResizeCanvasToFitAction::shouldEnable() },
        { kSelectCanvasTag, KLImageEditActionsManager::validateEditAction(kCanvasSelectionTool) },
    };
    for (const auto &[tag, enabled] : states)
        propertyBarButton(tag)->setEnabled(enabled);
    // The one button shows what a click would do. If the selection can be unlocked it becomes
    // Unlock; otherwise it reads Lock, and it is disabled when locking is not possible either.
    QToolButton *lock = propertyBarButton(kLockTag);
    const bool unlock = numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kUnlock);
    lock->setEnabled(unlock || numbered.shouldEnableAnnotationAction(KLImageEditorCommands::kLock));
    lock->setProperty(kTagProperty, unlock ? kUnlockTag : kLockTag);
    lock->setText(unlock ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
    mZoomSlidebar->setEnabled(canEditDocument());
}

// --- Context menus ---------------------------------------------------------------------------------

namespace {
// What a context-menu item does: its enabling question and its command.
struct MenuCommand
{
    // Evaluated in validateContextMenu just before the menu opens, not when the item is created.
    std::function<bool()> enabled;
    std::function<void()> run;
};
const char kMenuCommandProperty[] = "menuCommand";
} // namespace

// Lets a QVariant carry the pointer in an item's property. The macro has to stand at global scope
// and before the first use of the type in a QVariant, which is why the unnamed namespace is closed
// and opened again around it.
Q_DECLARE_METATYPE(std::shared_ptr<MenuCommand>)

namespace {
QAction *addCommand(QMenu &menu, const QString &title, MenuCommand command)
{
    QAction *item = menu.addAction(title);
    // Shared by the item's property, which serves the enabling question, and by the triggered
    // connection, which runs the command. Both belong to the item, so the command goes when the
    // item does.
    const auto shared = std::make_shared<MenuCommand>(std::move(command));
    item->setProperty(kMenuCommandProperty, QVariant::fromValue(shared));
    QObject::connect(item, &QAction::triggered, item, [shared] { shared->run(); });
    return item;
}
} // namespace

// Builds the menu for one selected annotation or for several; they differ only in the Align
// submenu. The canvas view becomes the parent and so owns the menu.
QMenu *KLImageEditorViewController::annotationMenu(bool single)
{
    auto *menu = new QMenu(mEditorView);
    // commands() is called inside both functions, because the menus are built once with the view,
    // before a session exists, and are used with whatever session is there later.
    const auto annotationAction = [this](int type) {
        return MenuCommand { [this, type] { return commands().shouldEnableAnnotationAction(type); },
                             [this, type] {
                                 concludePendingEditing();
                                 commands().handleAnnotationAction(type);
                             } };
    };
    addCommand(*menu, QMenu::tr("Cut"), { [this] { return shouldEnableCut(); }, [this] { cutItems(); } });
    addCommand(*menu, QMenu::tr("Copy"), { [this] { return shouldEnableCopy(); }, [this] { copyItems(); } });
    addCommand(*menu, QMenu::tr("Paste"), { [this] { return shouldEnablePaste(); }, [this] { pasteItems(); } });
    addCommand(*menu, QMenu::tr("Duplicate"), { [this] { return shouldEnableDuplicate(); }, [this] { duplicateItems(); } });
    addCommand(*menu, QMenu::tr("Delete"), { [this] { return shouldEnableDelete(); }, [this] { deleteItems(); } });
    menu->addSeparator();
    addCommand(*menu, QMenu::tr("Flip Horizontal"), annotationAction(KLImageEditorCommands::kFlipHorizontal));
    addCommand(*menu, QMenu::tr("Flip Vertical"), annotationAction(KLImageEditorCommands::kFlipVertical));
    addCommand(*menu, QMenu::tr("Bring Forward"), annotationAction(KLImageEditorCommands::kFrontLayer));
    addCommand(*menu, QMenu::tr("Send Backward"), annotationAction(KLImageEditorCommands::kBackLayer));
    QAction *lock = addCommand(*menu, QMenu::tr("Lock"),
                               { [this] {
                                    return commands().shouldEnableAnnotationAction(KLImageEditorCommands::kLock)
                                        || commands().shouldEnableAnnotationAction(KLImageEditorCommands::kUnlock);
                                },
                                 [this] { commands().handleAnnotationAction(KLImageEditorCommands::kLock); } });
    // validateContextMenu finds the item by this name to switch its text between Lock and Unlock.
    lock->setObjectName(QStringLiteral("lock"));
    QMenu *align = menu->addMenu(QMenu::tr("Align"));
    align->setObjectName(QStringLiteral("align"));
    // The position in this array is the alignment type that is sent, so the order must match the
    // numbers that the alignment action expects.
    const QString titles[] = { QMenu::tr("Top"), QMenu::tr("Bottom"), QMenu::tr("Left"),
                               QMenu::tr("Right"), QMenu::tr("Horizontal Centres"), QMenu::tr("Vertical Centres"),
                               QMenu::tr("Centre on Canvas Horizontally"), QMenu::tr("Centre on Canvas Vertically") };
    // Types 0 to 5 align annotations with one another and are left out for a single one. Its menu
    // keeps 6 and 7, which centre on the canvas.
    for (int type = 0; type < 8; ++type) {
        if (single && type < 6)
            continue;
        QAction *item = align->addAction(titles[type]);
        QObject::connect(item, &QAction::triggered, item, [this, type] { commands().handleAnnotationAlignmentAction(type); });
    }
    return menu;
}

// Three menus are prepared once: for one annotation, for several, and for a click with no
// annotation selected. menuForEvent only chooses among them and updates their state.
void KLImageEditorViewController::loadContextMenus()
{
    mSingleAnnotationCM = annotationMenu(true);
    mMultipleAnnotationCM = annotationMenu(false);
    mWorkbenchCM = new QMenu(mEditorView);
    const auto contentEdit = [this](int type) {
        return MenuCommand { [this, type] { return commands().shouldEnableDocumentContentEditAction(type); },
                             [this, type] {
                                 concludePendingEditing();
                                 commands().handleDocumentContentEditAction(type);
                             } };
    };
    addCommand(*mWorkbenchCM, QMenu::tr("Paste"), { [this] { return shouldEnablePaste(); }, [this] { pasteItems(); } });
    addCommand(*mWorkbenchCM, QMenu::tr("Select All"),
               { [this] { return shouldEnableSelectAll(); }, [this] { selectAllItems(); } });
    addCommand(*mWorkbenchCM, QMenu::tr("Clear Annotations"), contentEdit(KLImageEditorCommands::kClearAnnotations));
    addCommand(*mWorkbenchCM, QMenu::tr("Revert to Original"), contentEdit(KLImageEditorCommands::kRevertToOriginal));
    mWorkbenchCM->addSeparator();
    addSendToAndShareMenus(*mWorkbenchCM);
}

// Brings a prepared menu up to date before it is shown. Separators and submenu entries carry no
// command; their property gives a null pointer and they are skipped. Lock, Align and the two
// sending submenus are then looked up by name, as not all menus have them.
void KLImageEditorViewController::validateContextMenu(QMenu &menu)
{
    for (QAction *item : menu.actions()) {
        const auto command = item->property(kMenuCommandProperty).value<std::shared_ptr<MenuCommand>>();
        if (command)
            item->setEnabled(command->enabled());
    }
    if (QAction *lock = menu.findChild<QAction *>(QStringLiteral("lock"))) {
        const bool unlock = commands().shouldEnableAnnotationAction(KLImageEditorCommands::kUnlock);
        lock->setText(unlock ? QMenu::tr("Unlock") : QMenu::tr("Lock"));
    }
    if (QMenu *align = menu.findChild<QMenu *>(QStringLiteral("align")))
        align->setEnabled(commands().shouldEnableAnnotationAction(KLImageEditorCommands::kAlign));
    validateSendToAndShareMenus(menu);
}

// Without a session there is no menu. The canvas object does not count as an annotation: the
// canvas alone leads to the general menu, and the canvas with one shape to the menu for a single
// annotation.
QMenu *KLImageEditorViewController::menuForEvent()
{
    if (!mEditActionsSessionManager)
        return nullptr;
    qsizetype count = 0;
    for (const auto &annotation : mEditActionsSessionManager->selectedAnnotations()) {
        if (!dynamic_cast<const KLCanvasObject *>(annotation.get()))
            ++count;
    }
    QMenu *menu = count == 0 ? mWorkbenchCM : (count == 1 ? mSingleAnnotationCM : mMultipleAnnotationCM);
    validateContextMenu(*menu);
    return menu;
}
