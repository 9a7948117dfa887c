/*
 * Runs the interactive crop: a rectangle object over the movie, a floating bar with fields and
 * buttons, and a dimmed surround. Beginning the tool posts the full frame in edit mode, creates
 * the rectangle at the current crop and then loads the bar. Typed sizes, the ratio toggle and the
 * rectangle's own update notification lead to cropRectDidUpdate, which refreshes the bar and the
 * properties panel. mCropRect is the crop posted on leaving: the one found at the start, unless
 * applyCrop has replaced it.
 */
#include "app/videoeditor/KLVideoCropCreator.h"

#include "app/videoeditor/KLOverlayEditingCommands.h"
#include "app/videoeditor/KLVideoCropAction.h"
#include "app/videoeditor/KLVideoCropEventActionToolManager.h"
#include "app/videoeditor/KLVideoCropFieldsView.h"
#include "app/videoeditor/KLVideoCropObject.h"
#include "app/videoeditor/KLVideoCropPropertiesHandler.h"
#include "app/videoeditor/KLVideoCropShapeObjectCreator.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"

#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLOutlineToolSupport.h"
#include "shared/interaction/KLToolsSessionView.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/input/Event.h"
#include "platform/ui/View.h"

#include <QEvent>
#include <QPushButton>
#include <QWidget>

namespace {

const QString kCropShapeActionId = QStringLiteral("700");

// Tells the crop tool when the player's container changes its size.
class CropContainerWatcher : public QObject
{
public:
    CropContainerWatcher(std::function<void()> changed, QObject *parent) : QObject(parent), mChanged(std::move(changed)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            mChanged();
        // The event is only observed; the base class returns false, so the container still handles
        // it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mChanged;
};

// A size of exactly 1 × 1 counts as no crop, as does a null object. fitCropRect gives that same
// size for a typed side below 2.
bool hasCropSize(const KLAnnotationObject &object)
{
    return object && object->size() != QSizeF(1, 1);
}

} // namespace

KLVideoCropCreator::~KLVideoCropCreator()
{
    // The bar's parent is the container, not this object, and its callbacks capture this, so it
    // must not outlive the creator. The container watcher is a child of the bar and goes with it.
    // After exitCrop the pointer is null and the delete does nothing.
    delete mCropPropertyBar.data();
}

std::shared_ptr<KLEventActionToolManager> KLVideoCropCreator::eventActionToolManager() const
{
    return std::make_shared<KLVideoCropEventActionToolManager>();
}

std::shared_ptr<KLMovieTimeManager> KLVideoCropCreator::timeManager() const
{
    const auto session = datasourceAs<KLVideoEditActionsManager>();
    return session ? session->timeManager() : nullptr;
}

std::shared_ptr<KLVideoCropPropertiesHandler> KLVideoCropCreator::cropPanel() const
{
    // Null when the handler is of another type, so callers test the result.
    return std::dynamic_pointer_cast<KLVideoCropPropertiesHandler>(propertiesHandler());
}

QWidget *KLVideoCropCreator::sourceWidget() const
{
    const auto session = datasourceAs<KLVideoEditActionsManager>();
    return session ? dynamic_cast<QWidget *>(session->sourceView()) : nullptr;
}

QSizeF KLVideoCropCreator::dimension() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // Crop rectangles are measured against this size, with the origin at 0, 0. Without a manager
    // it is an invalid size, which fitCropRect and lockedSize answer by returning their input.
    return manager ? manager->originalProjectBounds().size() : QSizeF();
}

std::shared_ptr<KLVideoCropObject> KLVideoCropCreator::cropAreaObject() const
{
    // Looked up anew on each call instead of being kept, so callers must be ready for null, for
    // instance before the rectangle has been created.
    const KLAnnotationObjects objects = toolObjects();
    return objects.isEmpty() ? nullptr : std::dynamic_pointer_cast<KLVideoCropObject>(objects.first());
}

// --- Begin and end -----------------------------------------------------------------------------------

void KLVideoCropCreator::beginEventHandler()
{
    KLCropCreator::beginEventHandler();
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // The crop in force is read before the full frame is posted on the next line. It places the
    // rectangle below and is what a cancel goes back to.
    mCropRect = manager ? manager->finalProjectBounds() : QRectF();
    KLVideoCropAction::executeCrop(QRectF(QPointF(0, 0), dimension()), true);
    // The callback gives the crop object it receives the full frame as its canvas, as
    // createDefaultCropAreaObjectWithRect does for the first one.
    KLOutlineToolSupport::activateOutlineCreator(
        toolsSessionManager(),
        std::make_shared<KLVideoCropShapeObjectCreator>([this](const KLAnnotationObject &object) {
            if (auto *crop = dynamic_cast<KLVideoCropObject *>(object.get()))
                crop->setCropCanvas(QRectF(QPointF(0, 0), dimension()));
        }),
        kCropShapeActionId, propertiesHandler());
    // The rectangle has to exist before the next steps: loadCropPropertyBar observes the object it
    // finds, and the panel is handed the same one.
    createDefaultCropAreaObjectWithRect(mCropRect);
    loadCropPropertyBar();
    if (const std::shared_ptr<KLVideoCropPropertiesHandler> panel = cropPanel())
        panel->setCropObject(cropAreaObject());
}

void KLVideoCropCreator::resignEventHandler()
{
    // One post serves both endings: after applyCrop this is the new crop, otherwise still the one
    // from the start. The flag is false, which ends the edit mode begun in beginEventHandler.
    KLVideoCropAction::executeCrop(mCropRect, false);
    exitCrop();
    if (const std::shared_ptr<KLVideoCropPropertiesHandler> panel = cropPanel())
        panel->setCropObject(nullptr);
    KLCropCreator::resignEventHandler();
}

// Applying and cancelling call this, and so does resigning, so it has to bear a second call; by
// then the observers are gone and the pointer is null.
void KLVideoCropCreator::exitCrop()
{
    mObservers.clear();
    if (mCropPropertyBar) {
        // The bar may be running the click that ends the crop.
        mCropPropertyBar->hide();
        mCropPropertyBar->deleteLater();
    }
    // Cleared at once although the deletion is deferred, so that a late callback finds no bar
    // instead of one on its way out.
    mCropPropertyBar = nullptr;
}

void KLVideoCropCreator::keyDown(const platform::Event &event)
{
    // Delete stops here, so the base class does not get to act on it while the crop rectangle is
    // selected.
    if (event.keyCode() == KLKeyCode::kDelete)
        return;
    KLCropCreator::keyDown(event);
}

// --- The rectangle ------------------------------------------------------------------------------------

// The whole movie for a zero rectangle, else the rectangle; the lock on.
void KLVideoCropCreator::createDefaultCropAreaObjectWithRect(const QRectF &rect)
{
    const std::shared_ptr<KLEventActionToolManager> &session = toolsSessionManager();
    if (!session)
        return;
    // Starts as a unit rectangle and gets its real size and place further down.
    const auto object = std::dynamic_pointer_cast<KLVideoCropObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLVideoCropObject>()));
    const std::shared_ptr<KLDrawingViewLayer> layer = layerForKey(QString());
    object->setLayer(layer, layer);
    object->setZoomFactor(zoomFactor());
    object->setCropCanvas(QRectF(QPointF(0, 0), dimension()));
    object->setMinSize({ 1, 1 });
    object->setIsSelectable(true);
    const QRectF placed = rect.isEmpty() ? QRectF(QPointF(0, 0), dimension()) : rect;
    object->setSize(placed.size());
    // The centre is set after the size, so the final place does not depend on which point the
    // resize keeps fixed.
    object->moveToLocation(placed.center());
    object->setCurrentUndoManager(session->undoManager());
    // The lock starts on, but the rectangle keeps the shape of the existing crop; it takes the
    // movie's ratio with the next typed size or when the lock is switched on again.
    object->setMaintainAspectRatio(true);
    dressCropObject(*object);
    session->addAnnotation(object);
    session->addToSelection(object);
}

void KLVideoCropCreator::dressCropObject(KLVideoCropObject &object) const
{
    object.setShapeType(0);
    object.setStrokeCheck(true);
    object.setStrokeColor(platform::Color::fromQColor(KLValue::timelineSelectionStateColor()));
    object.setStrokeStyle(1);
    object.setStrokeWidth(2);
}

void KLVideoCropCreator::typedSize(KLVideoCropGeometry::Field field, KLVideoCropFieldsView &fields)
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (!object)
        return;
    const KLVideoCropGeometry::TypedSize typed = KLVideoCropGeometry::fitCropRect(
        field, fields.widthValue(), fields.heightValue(), object->maintainAspectRatio(), dimension());
    // The fields get the fitted values first. placeSize then ends in cropRectDidUpdate, which
    // writes the object's resulting size into them, so a further correction shows up too.
    fields.setFieldValues(typed.widthField, typed.heightField);
    placeSize(typed.size);
}

void KLVideoCropCreator::placeSize(const QSizeF &size)
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (!object)
        return;
    const QRectF placed = KLVideoCropGeometry::placeSize(object->cropRect(), size, object->cropCanvas());
    object->setSize(placed.size());
    object->moveToLocation(placed.center());
    // Comes after both size and centre are set, so the bar is aligned with the final rectangle.
    cropRectDidUpdate();
}

void KLVideoCropCreator::toggleAspectRatio()
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (!object)
        return;
    object->setMaintainAspectRatio(!object->maintainAspectRatio());
    // Switching the lock on reshapes the rectangle to the movie's ratio, and placeSize does the
    // refresh. Switching it off leaves the rectangle as it is, but the check box must still be
    // brought in line.
    if (object->maintainAspectRatio())
        placeSize(KLVideoCropGeometry::lockedSize(object->size(), dimension()));
    else
        cropRectDidUpdate();
}

void KLVideoCropCreator::resetCropDimensions()
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (!object)
        return;
    // The reset rectangle has the movie's own ratio, so it suits the lock whether on or off, and
    // the lock setting is left alone.
    const QRectF reset = KLVideoCropGeometry::resetRect(dimension());
    object->setSize(reset.size());
    object->moveToLocation(reset.center());
}

// --- Apply and cancel ----------------------------------------------------------------------------------

void KLVideoCropCreator::applyCrop()
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (!object)
        return;
    // Stored before the tool is left, so that resignEventHandler posts this crop again and not the
    // earlier one.
    mCropRect = object->cropRect();
    KLVideoCropAction::executeCrop(mCropRect, false);
    exitCrop();
    KLOverlayEditingCommands::postNoToolAction();
}

void KLVideoCropCreator::cancelCrop()
{
    // mCropRect is not touched, so resigning goes back to the crop from the start.
    exitCrop();
    KLOverlayEditingCommands::postNoToolAction();
}

// --- The floating bar ------------------------------------------------------------------------------------

void KLVideoCropCreator::loadCropPropertyBar()
{
    QWidget *source = sourceWidget();
    QWidget *container = source ? source->parentWidget() : nullptr;
    // Without a container there is no bar, but the rectangle on the canvas remains usable.
    if (!container)
        return;
    KLVideoCropFieldsView::Actions actions;
    actions.sizeTyped = [this](KLVideoCropGeometry::Field field) {
        // The bar can still exist, waiting for its deletion, when the pointer is already null; an
        // edit reported then is dropped.
        if (mCropPropertyBar)
            typedSize(field, *mCropPropertyBar);
    };
    actions.toggleAspectRatio = [this] { toggleAspectRatio(); };
    actions.reset = [this] { resetCropDimensions(); };
    actions.cancel = [this] { cancelCrop(); };
    actions.apply = [this] { applyCrop(); };
    mCropPropertyBar = new KLVideoCropFieldsView(KLVideoCropFieldsView::Arrangement::Bar, std::move(actions), container);
    // Owned by the bar: once the bar is deleted the watcher goes too, and Qt drops the filter of a
    // destroyed object.
    container->installEventFilter(new CropContainerWatcher(
        [this] {
            // The zoom can change with the container's size, so the object is given the current
            // one before the bar is aligned to it.
            if (const std::shared_ptr<KLVideoCropObject> object = cropAreaObject())
                object->setZoomFactor(zoomFactor());
            alignOverlayPositionToCropObject();
        },
        mCropPropertyBar));
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (object)
        mObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            kKLVideoCropRectDidUpdateNotification, static_cast<const KLDrawableObject *>(object.get()),
            [this](const platform::Notification &) {
                // The fields view starts with reset disabled; the first reported change of the
                // rectangle makes it available.
                if (mCropPropertyBar)
                    mCropPropertyBar->resetButton()->setEnabled(true);
                cropRectDidUpdate();
            }));
    mCropPropertyBar->show();
    updateCropPropertyBar();
    alignOverlayPositionToCropObject();
}

void KLVideoCropCreator::cropRectDidUpdate()
{
    updateCropPropertyBar();
    alignOverlayPositionToCropObject();
    if (const std::shared_ptr<KLVideoCropPropertiesHandler> panel = cropPanel())
        panel->updateView();
}

void KLVideoCropCreator::updateCropPropertyBar()
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    if (mCropPropertyBar && object)
        mCropPropertyBar->showCrop(object->size(), object->maintainAspectRatio());
}

// Centred on the rectangle as the player shows it, its lower edge 12 points
// above the rectangle's, kept inside the container.
void KLVideoCropCreator::alignOverlayPositionToCropObject()
{
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    auto *source = dynamic_cast<platform::View *>(sourceWidget());
    const auto *view = dynamic_cast<const KLToolsSessionView *>(source);
    // The same widget is needed in two roles, as a View for Qt coordinates and as a session view
    // for document ones. If either cast fails the bar stays where it is.
    if (!mCropPropertyBar || !object || !view || !source->parentWidget())
        return;
    const QRectF crop = object->cropRect();
    const auto shownAt = [&](const QPointF &canvas) {
        // Goes from the document to the view, from there to Qt's coordinates and then to those of
        // the container, the bar's parent.
        return source->mapTo(source->parentWidget(), source->pointToQt(view->translatePointFromDocument(canvas)).toPoint());
    };
    // The conversion may turn the vertical axis over, so the corners are put in order before
    // bottom() is read.
    const QRectF shown = QRectF(shownAt(crop.topLeft()), shownAt(crop.bottomRight())).normalized();
    const QSize bar = mCropPropertyBar->sizeHint();
    const QRect area = source->parentWidget()->rect();
    // With a container 800 wide, a bar 500 wide and a rectangle centred at 700, x would be 450 and
    // is held at 300. The max with 0 keeps the upper limit from falling below the lower one, which
    // std::clamp does not allow; a bar that is too wide starts at 0.
    const int x = std::clamp(int(shown.center().x() - bar.width() / 2.0), 0, std::max(0, area.width() - bar.width()));
    const int y = std::clamp(int(shown.bottom()) - kBarOffset - bar.height(), 0, std::max(0, area.height() - bar.height()));
    mCropPropertyBar->setGeometry(x, y, bar.width(), bar.height());
    mCropPropertyBar->raise();
}

// --- Drawing -----------------------------------------------------------------------------------------------

void KLVideoCropCreator::drawToolInRect(const QRectF &rect)
{
    const KLAnnotationObject pending = toolPendingObject();
    const std::shared_ptr<KLVideoCropObject> object = cropAreaObject();
    // With neither a shape being drawn nor a rectangle of real size, the base class's drawing is
    // skipped as well.
    if (!hasCropSize(pending) && !hasCropSize(object))
        return;
    KLCropCreator::drawToolInRect(rect);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    platform::BezierPath dimmed = platform::BezierPath::withRect(QRectF(QPointF(0, 0), dimension()));
    // Frame and crop outline form one path. Under the even-odd rule a point inside both is crossed
    // twice and stays unfilled, so the half-transparent black covers just the surround. A pending
    // shape takes precedence over the existing rectangle.
    dimmed.appendPath((hasCropSize(pending) ? pending : KLAnnotationObject(object))->transformedPath());
    dimmed.setWindingRule(platform::WindingRule::EvenOdd);
    context->saveGraphicsState();
    context->setFillColor(0, 0, 0, 0.5);
    context->fillPath(dimmed);
    context->restoreGraphicsState();
}
