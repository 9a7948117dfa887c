/*
 * Runs the interactive side of a capture: the capture kind picks a selection tool, key and mouse
 * events then steer it, and a double click on a shape asks the owner to capture. switchToTool is
 * the hub, since it fits out the tool's creator before the base class takes the tool and brings
 * the help panel up to date afterwards. Settings flipped by keys go to the user defaults, while
 * the last area shape type is held in the session. When a frozen screen is stored, the session
 * draws that picture itself, and areas can be remembered and recalled for a later tool.
 */
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "helper/selection/KLCaptureCommandPanel.h"
#include "helper/selection/KLCaptureCommandPanelBehavior.h"
#include "helper/selection/KLCapturePropertiesHandler.h"
#include "helper/selection/KLCaptureShapeCreator.h"
#include "helper/selection/KLFloatingWindowShapeObjectCreator.h"
#include "helper/selection/KLRememberedSelection.h"
#include "helper/selection/KLScreenShapeCreator.h"
#include "helper/selection/KLSelectionSessionOwner.h"
#include "helper/selection/KLStaticCaptueHelpPanelBehavior.h"
#include "helper/selection/KLWindowSelectionCreator.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capture/KLCaptureShapeGeometry.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/input/Event.h"

#include <array>

namespace {

using namespace KLCaptureShapeGeometry;

// Ties a key to what it does. The action is a plain function pointer, so a lambda fits only as
// long as it captures nothing; the session arrives as the argument.
struct LetterKey
{
    int keyCode;
    void (*action)(KLSelectionScreenCaptureSessionManager &);
};

// keyDown walks the whole table without stopping, so a key code listed twice would run both
// actions. The first two entries flip stored settings and ignore the session; the rest go through
// updateCaptureType, which turns them down unless an area is being selected.
const std::array<LetterKey, 6> kLetterKeys { {
    { 0, [](KLSelectionScreenCaptureSessionManager &) { KLSelectionScreenCaptureSessionManager::toggleCaptureMousePointer(); } },
    { 1, [](KLSelectionScreenCaptureSessionManager &) { KLSelectionScreenCaptureSessionManager::toggleShadowForObject(); } },
    { 15, [](KLSelectionScreenCaptureSessionManager &session) { session.updateCaptureType(kRectangle); } },
    { 8, [](KLSelectionScreenCaptureSessionManager &session) { session.updateCaptureType(kCircle); } },
    { 3, [](KLSelectionScreenCaptureSessionManager &session) { session.updateCaptureType(kFreehand); } },
    { 35, [](KLSelectionScreenCaptureSessionManager &session) { session.updateCaptureType(8); } },
} };

void toggleSetting(const QString &key)
{
    // Writes the opposite of what is stored: 0 becomes true, any other number becomes false.
    KLUserDefaults::setBool(KLUserDefaults::integerForKey(key) == 0, key);
}

} // namespace

void KLSelectionScreenCaptureSessionManager::executeCaptureTrigger(KLCaptureKind kind)
{
    using Kind = KLCaptureKind;
    switch (kind) {
    case Kind::AreaRectangle:
    // A frozen screen starts with the same tool as a plain rectangle; the picture to draw beneath
    // it comes in separately through setFreezedScreenImage.
    case Kind::FrozenScreen:
        switchToTool(configureToolType(kAreaSelection, { { kAreaShapeTypeKey, kRectangle } }));
        break;
    case Kind::AreaCircle:
        switchToTool(configureToolType(kAreaSelection, { { kAreaShapeTypeKey, kCircle } }));
        break;
    case Kind::AreaFreehand:
        switchToTool(configureToolType(kAreaSelection, { { kAreaShapeTypeKey, kFreehand } }));
        break;
    case Kind::Window:
        switchToTool(configureToolType(kWindowSelection));
        break;
    case Kind::FullScreen:
    case Kind::TimedFullScreen:
        switchToTool(configureToolType(kScreenSelection));
        break;
    default:
        // A kind with no selection of its own still switches, so that the tool used before does
        // not stay active.
        switchToTool(configureToolType(kNoSelection));
        break;
    }
}

std::shared_ptr<KLBaseEventHandler> KLSelectionScreenCaptureSessionManager::areaSelectionCreator() const
{
    return std::make_shared<KLCaptureShapeCreator>();
}

std::shared_ptr<KLBaseEventHandler> KLSelectionScreenCaptureSessionManager::windowSelectionCreator() const
{
    return std::make_shared<KLWindowSelectionCreator>();
}

std::shared_ptr<KLBaseEventHandler> KLSelectionScreenCaptureSessionManager::screenSelectionCreator() const
{
    return std::make_shared<KLScreenShapeCreator>();
}

QList<quint32> KLSelectionScreenCaptureSessionManager::excludedWindowIds() const
{
    QList<quint32> excluded = KLBaseSelectionScreenCaptureSessionManager::excludedWindowIds();
    const auto commandPanel = std::dynamic_pointer_cast<KLCaptureCommandPanelBehavior>(
        behaviorWithId(QStringLiteral("KLCaptureCommandPanelBehavior")));
    // The behavior is looked up by name, so before defineBehaviors has added it, or while it has
    // no panel, the base list is returned unchanged.
    if (commandPanel && commandPanel->panel())
        excluded.append(quint32(commandPanel->panel()->winId()));
    return excluded;
}

void KLSelectionScreenCaptureSessionManager::defineBehaviors()
{
    // The base goes first because defineHelpPanelBehavior looks up a coordinate panel behavior
    // that this class does not add itself.
    KLBaseSelectionScreenCaptureSessionManager::defineBehaviors();
    defineHelpPanelBehavior();
    auto commandPanel = std::make_shared<KLCaptureCommandPanelBehavior>();
    // shared_from_this needs a session already owned by a shared_ptr, so this method cannot be
    // called from a constructor.
    commandPanel->setDatasource(shared_from_this());
    addBehavior(commandPanel);
}

void KLSelectionScreenCaptureSessionManager::defineHelpPanelBehavior()
{
    // Only the value 1 brings up the tips. Otherwise no behavior is added and helpPanelBehavior
    // returns null, which is why its callers test the result.
    if (KLUserDefaults::integerForKey(KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey) != 1)
        return;
    auto helpPanel = std::make_shared<KLStaticCaptueHelpPanelBehavior>();
    helpPanel->setDatasource(shared_from_this());
    helpPanel->setHelpDatasource(std::dynamic_pointer_cast<KLCaptureHelpPanelBehaviorDatasource>(shared_from_this()));
    helpPanel->setCoordinatePanelBehavior(
        std::dynamic_pointer_cast<KLCoordinatePanelBehavior>(behaviorWithId(QStringLiteral("KLCoordinatePanelBehavior"))));
    addBehavior(helpPanel);
}

void KLSelectionScreenCaptureSessionManager::switchToTool(const std::shared_ptr<KLAnnotationTool> &tool)
{
    // The corner of the united displays, from which shape coordinates count. It can be negative
    // when a display lies left of or below the one at zero.
    const QPointF overlayOrigin = KLMultipleScreenCaptureUtility().geometry().unionDisplayRect().topLeft();
    // The creator is set up before the base class takes the tool, so it is ready when the tool
    // becomes active. A creator of another kind fails both casts and is left as it is.
    if (const auto windows = std::dynamic_pointer_cast<KLWindowSelectionCreator>(tool->getCreator())) {
        if (mScreenCaptureMode == 1 && mFloatingWindowGenerator)
            windows->setFinder(std::make_unique<KLFloatingWindowShapeObjectCreator>(mFloatingWindowGenerator));
        // The list is taken at the moment of the switch; a panel that appears later is not in it
        // until the next switch.
        windows->setExcludedWindowIds(excludedWindowIds());
        windows->setOverlayOrigin(overlayOrigin);
    }
    if (const auto screens = std::dynamic_pointer_cast<KLScreenShapeCreator>(tool->getCreator()))
        screens->setOverlayOrigin(overlayOrigin);
    KLBaseSelectionScreenCaptureSessionManager::switchToTool(tool);
    // Has to follow the base call, because it asks the active tool for its shape type.
    mLastAreaShapeType = captureAreaShapeType();
    // Stores the new state and hands back the old one, so the panel is told only when the state
    // changes: false to true is the first branch below, true to false the second, and equal values
    // reach just the refresh.
    const bool choseWindows = std::exchange(mChoosesWindowsInAreaCapture, isSelectionModeWindowCaptureTrigger());
    const auto helpPanel = helpPanelBehavior();
    if (!helpPanel)
        return;
    if (!choseWindows && mChoosesWindowsInAreaCapture)
        helpPanel->didSwitchToSelectionModeWindowCapture();
    else if (choseWindows && !mChoosesWindowsInAreaCapture)
        helpPanel->didSwitchToSelectionMode();
    helpPanel->refresh();
}

std::shared_ptr<KLStaticCaptueHelpPanelBehavior> KLSelectionScreenCaptureSessionManager::helpPanelBehavior() const
{
    return std::dynamic_pointer_cast<KLStaticCaptueHelpPanelBehavior>(
        behaviorWithId(QStringLiteral("KLStaticCaptueHelpPanelBehavior")));
}

// The area tool's, or while windows are chosen in an area capture the one it had.
qint64 KLSelectionScreenCaptureSessionManager::captureAreaShapeType() const
{
    const std::shared_ptr<KLBaseTool> &tool = activeTool();
    // Without a tool, in another selection type or with another kind of properties handler, the
    // stored type is the answer, and switchToTool then simply assigns it to itself.
    const auto properties = tool && areaSelectionType() == kAreaSelection
        ? std::dynamic_pointer_cast<KLCapturePropertiesHandler>(tool->getPropertiesController())
        : nullptr;
    return properties ? properties->shapeType() : mLastAreaShapeType;
}

void KLSelectionScreenCaptureSessionManager::keyDown(const platform::Event &event)
{
    if (!isInteractable())
        return;
    // The base class gets the key first and the table is searched afterwards, whether or not the
    // base made use of it.
    KLBaseSelectionScreenCaptureSessionManager::keyDown(event);
    for (const LetterKey &key : kLetterKeys) {
        if (key.keyCode == event.keyCode())
            key.action(*this);
    }
    // The tips name the settings the keys change.
    if (const auto helpPanel = helpPanelBehavior())
        helpPanel->refresh();
}

void KLSelectionScreenCaptureSessionManager::mouseDown(const platform::Event &event)
{
    // Has to be read before the base call, which may itself bring up a pending object.
    const bool hadPending = getPendingObject() != nullptr;
    KLBaseSelectionScreenCaptureSessionManager::mouseDown(event);
    if (event.type() != platform::EventType::LeftMouseDown || event.clickCount() != 2 || !owner())
        return;
    // In window selection, a second click that has just produced the pending object does not
    // capture as well. If the object was pending before the click, the capture goes ahead.
    if (areaSelectionType() == kWindowSelection && !hadPending && getPendingObject())
        return;
    // A double click on empty ground finds no shape and triggers nothing.
    if (captureShapeObjectUnderMousePoint(translateEvent(event).locationInWindow()))
        owner()->didTriggerCaptureAction();
}

void KLSelectionScreenCaptureSessionManager::mouseMoved(const platform::Event &event)
{
    KLBaseSelectionScreenCaptureSessionManager::mouseMoved(event);
    const auto helpPanel = helpPanelBehavior();
    if (!helpPanel || !isInteractable() || !isScreenSelectionCaptureType())
        return;
    const bool overDisplay = isScreenObject(captureShapeObjectUnderMousePoint(translateEvent(event).locationInWindow()));
    // The panel is to be paused exactly while the pointer is over a display's shape. When both
    // already agree nothing is done, which spares a pause and a redraw on every mouse move.
    if (overDisplay == helpPanel->isPaused())
        return;
    overDisplay ? pauseBehavior(helpPanel) : resumeBehavior(helpPanel);
    helpPanel->invalidate();
}

void KLSelectionScreenCaptureSessionManager::updateCaptureType(qint64 shapeType)
{
    const std::shared_ptr<KLBaseTool> &tool = activeTool();
    // The letter keys call this in any state, so an unsupported type, a missing tool or a
    // selection other than an area is ignored here.
    if (!supportsSelectionCaptureMode(shapeType) || !tool || areaSelectionType() != kAreaSelection)
        return;
    if (const std::shared_ptr<KLPropertiesHandler> properties = tool->getPropertiesController())
        properties->setShapeType(shapeType);
    // Stored even if the tool has no properties handler, since captureAreaShapeType falls back on
    // it.
    mLastAreaShapeType = shapeType;
    triggerMouseMovedEvent();
}

void KLSelectionScreenCaptureSessionManager::setFreezedScreenImage(QImage image, const QRectF &place)
{
    // Image and place belong together: the place is both where the image is drawn and the area
    // that is dimmed. A null image sends drawSelection back to the base class's drawing.
    mFreezedScreenImage = std::move(image);
    mFreezedScreenPlace = place;
}

void KLSelectionScreenCaptureSessionManager::drawSelection(const QRectF &rect)
{
    if (mScreenCaptureMode == 1 && !mFreezedScreenImage.isNull())
        drawFrozenSelection(rect);
    else
        KLBaseSelectionScreenCaptureSessionManager::drawSelection(rect);
}

void KLSelectionScreenCaptureSessionManager::drawFrozenSelection(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->drawImage(mFreezedScreenImage, mFreezedScreenPlace);
    // A list of its own, so adding the pending shape for drawing does not make it one of the
    // session's annotations.
    KLAnnotationObjects shapes = getAnnotations();
    if (const KLAnnotationObject pending = getPendingObject())
        shapes.append(pending);
    // Everything but the shapes is dimmed to half.
    platform::BezierPath outside = platform::BezierPath::withRect(mFreezedScreenPlace);
    for (const KLAnnotationObject &shape : shapes)
        outside.appendPath(shape->transformedPath());
    // Under the even-odd rule a point outside the shapes is enclosed once, by the place, and is
    // dimmed; a point inside a single shape is enclosed twice and stays bright.
    outside.setWindingRule(platform::WindingRule::EvenOdd);
    // The clip and the half-black fill last only until the restore; without it the outlines below
    // would be cut off at the shapes' edges.
    context->saveGraphicsState();
    context->clipToPath(outside);
    context->setFillColor(0.0, 0.0, 0.0, 0.5);
    context->fillRect(mFreezedScreenPlace);
    context->restoreGraphicsState();
    for (const KLAnnotationObject &shape : shapes) {
        platform::BezierPath outline = shape->transformedPath();
        outline.setLineWidth(1.0);
        context->setStrokeColor(0.0, 0.0, 0.0, 1.0);
        context->strokePath(outline);
        shape->drawSelectedState();
    }
    // Comes last, so what it draws lies above the picture, the dimming and the outlines.
    drawInRect(rect);
}

bool KLSelectionScreenCaptureSessionManager::isMagnifierSupported() const
{
    // Any mode other than 0 rules the magnifier out, whatever the base class says.
    return mScreenCaptureMode == 0 && KLBaseSelectionScreenCaptureSessionManager::isMagnifierSupported();
}

void KLSelectionScreenCaptureSessionManager::toggleCaptureMousePointer()
{
    toggleSetting(kCaptureMousePointerKey);
}

void KLSelectionScreenCaptureSessionManager::toggleShadowForObject()
{
    toggleSetting(kCaptureShadowKey);
}

void KLSelectionScreenCaptureSessionManager::rememberSelection()
{
    KLAnnotationObject rectangle;
    KLAnnotationObject circle;
    KLAnnotationObject freehand;
    const KLAnnotationObjects shapes = getAnnotations();
    // Goes from the newest shape to the oldest and keeps the first of each type. With rectangle A,
    // circle B and rectangle C drawn in that order, C and B are kept; the walk ends early once all
    // three slots are filled.
    for (auto it = shapes.crbegin(); it != shapes.crend() && !(rectangle && circle && freehand); ++it) {
        const auto shape = std::dynamic_pointer_cast<KLShapeObject>(*it);
        if (!shape || isWindowObject(shape))
            continue;
        KLAnnotationObject &slot = shape->shapeType() == kRectangle ? rectangle
            : shape->shapeType() == kCircle                         ? circle
                                                                    : freehand;
        // The choice above sends every other shape type to the freehand slot too, so the type is
        // checked again before anything is stored there.
        if (!slot && (shape->shapeType() == kRectangle || shape->shapeType() == kCircle || shape->shapeType() == kFreehand))
            slot = shape;
    }
    // With nothing but window shapes, or no shapes at all, the earlier memory is cleared rather
    // than kept.
    if (!rectangle && !circle && !freehand) {
        forgetSelection();
        return;
    }
    for (const KLAnnotationObject &shape : { rectangle, freehand, circle }) {
        if (shape)
            KLRememberedSelection::remember(shape);
    }
}

void KLSelectionScreenCaptureSessionManager::forgetSelection()
{
    KLRememberedSelection::forget();
}

KLAnnotationObject KLSelectionScreenCaptureSessionManager::recallSelectionForTool(const KLAnnotationTool &tool)
{
    const auto properties = std::dynamic_pointer_cast<KLCapturePropertiesHandler>(tool.getPropertiesController());
    const auto creator = std::dynamic_pointer_cast<KLBaseCreator>(tool.getCreator());
    if (!properties || !creator)
        return nullptr;
    const std::optional<QVariantMap> info = recallRememberedArea(properties->shapeType());
    if (!info)
        return nullptr;
    // The creator takes the tool's style; the area its place and outline.
    QVariantMap merged = properties->propertiesDict();
    // Inserting a map replaces the values of keys already present, so where both hold a key the
    // remembered area wins over the tool's style.
    merged.insert(*info);
    const KLAnnotationObject shape = creator->objectWithInfo(merged);
    const QRectF displays = KLMultipleScreenCaptureUtility().geometry().unionDisplayRect();
    // Shapes count from the corner of the united displays, hence the rectangle at (0, 0). An area
    // spanning x from 2000 to 2300 on a desktop now 1920 wide no longer meets it and is forgotten,
    // for this shape type only; an area still partly visible is kept.
    if (!shape || !shape->transformedPath().bounds().intersects(QRectF(QPointF(0, 0), displays.size()))) {
        forgetRememberedArea(properties->shapeType());
        return nullptr;
    }
    return shape;
}

// recallSelectionForTool reads through this method and drops stale areas through
// forgetRememberedArea, so the two must work on the same store.
std::optional<QVariantMap> KLSelectionScreenCaptureSessionManager::recallRememberedArea(qint64 shapeType) const
{
    return KLRememberedSelection::recall(shapeType);
}

void KLSelectionScreenCaptureSessionManager::forgetRememberedArea(qint64 shapeType)
{
    KLRememberedSelection::forgetShapeType(shapeType);
}
