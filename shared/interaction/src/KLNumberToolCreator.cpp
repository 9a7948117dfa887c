/*
 * Places number badges by click or drag. Mouse down creates a pending badge of zero size, dragging
 * stretches it, and mouse up gives it the size held in mSize, adds it to the data source and saves
 * its text through the shared number generator. Undo is off from mouse down until that final size
 * is set, so the intermediate sizes aren't recorded.
 */
#include "shared/interaction/KLNumberToolCreator.h"

#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/annotations/KLNumberingFactory.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/foundation/ClassRegistry.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLNumberToolCreator, "KLNumberToolCreator");

namespace {
const QString kNumberingStyleKey = QStringLiteral("kNumberingStyle");
} // namespace

std::optional<QCursor> KLNumberToolCreator::cursor() const
{
    const qint64 type = panelProperties().value(kShapeTypeKey, 0).toLongLong();
    const QString name = type == 0 ? QStringLiteral("S1") : type == 2 ? QStringLiteral("Numbering03_Cursor")
                                                                      : QStringLiteral("S2");
    return KLToolCursor::named(name, { 7, 23 });
}

QRectF KLNumberToolCreator::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : QRectF();
}

std::shared_ptr<KLNumberObject> KLNumberToolCreator::pendingBadge() const
{
    return std::dynamic_pointer_cast<KLNumberObject>(pendingObject());
}

void KLNumberToolCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    switchToCrosshairCursor();
    KLBaseCreator::mouseDown(event);
    const QVariantMap properties = panelProperties();
    const qint32 type = properties.value(kShapeTypeKey, 0).toInt();
    const std::shared_ptr<KLNumberObject> badge = KLNumberingFactory::createObject(type);
    giveLayers(*badge);
    badge->setProperties(properties);
    configureNewObject(*badge, properties, panelShadowProperties());
    badge->setSize(QSizeF(0.0, 0.0));
    badge->moveToLocation(mMouseDownPoint);
    // A plain click has no drag to take a size from, so the default size for the shape waits in
    // mSize until mouseUp.
    mSize = KLNumberStyleGenerator::sharedInstance().getNumberingShapeSize(type);
    setPendingObject(badge);
}

void KLNumberToolCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    const std::shared_ptr<KLNumberObject> badge = pendingBadge();
    if (!badge)
        return;
    const QPointF to = isShift(event) ? mMouseDownPoint + MakePointEquidistant(mMouseDowntoDragOffset) : mMouseDragPoint;
    const QPointF offset = to - mMouseDownPoint;
    const QSizeF size(offset.x(), offset.y());
    // The badge is marked dirty before and after the change, so that both its old and its new area
    // are redrawn.
    badge->updateDirtyRect();
    badge->setSize(size);
    // mSize follows the drag only while both sides reach kSmallestDraggedSide. After a smaller
    // drag, mouseUp uses the last size that was large enough, or the default if there was none.
    if (std::abs(size.width()) >= kSmallestDraggedSide && std::abs(size.height()) >= kSmallestDraggedSide
        && KLEngine::sharedEngine().activeDocument())
        mSize = size;
    // The badge sits halfway along the drag. From (100,100) to (140,60) the offset is (40,-40), so
    // the size is 40 by -40 and the location is (120,80).
    badge->moveToLocation(mMouseDownPoint + offset / 2.0);
    badge->resetFontSize();
    badge->updateDirtyRect();
}

void KLNumberToolCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    const std::shared_ptr<KLNumberObject> badge = pendingBadge();
    if (badge)
        badge->setSize(mSize);
    enableUndo();
    if (!badge)
        return;
    const QSizeF size = badge->size();
    // Sides are compared by absolute value because a drag to the left or towards smaller y gives
    // negative ones. A badge that fails here is dropped without reaching the data source.
    if (std::abs(size.width()) < 1.0 || std::abs(size.height()) < 1.0 || !KLEngine::sharedEngine().activeDocument()) {
        reportDummyObject();
        returnToToolCursor();
        removePendingObject();
        return;
    }
    addPendingObject();
    badge->resetFontSize();
    badge->resetCurrentTailTip();
    // Saving reads the text from the pending badge, so the pending object may be cleared only
    // afterwards.
    saveTextToDocument();
    setPendingObject(nullptr);
}

void KLNumberToolCreator::saveTextToDocument()
{
    const std::shared_ptr<KLNumberObject> badge = pendingBadge();
    if (!badge)
        return;
    const QVariantMap properties = panelProperties();
    KLNumberStyleGenerator &generator = KLNumberStyleGenerator::sharedInstance();
    // Type and style go to the generator before the save, so that it works with the panel's
    // current choices; a missing key counts as 0.
    generator.setNumberingType(properties.value(kShapeTypeKey, 0).toInt());
    generator.setNumberingStyle(properties.value(kNumberingStyleKey, 0).toInt());
    generator.saveToDocument(badge->text());
}

void KLNumberToolCreator::addPendingObject()
{
    addToDatasource(pendingObject());
}

void KLNumberToolCreator::resignEventHandler()
{
    KLBaseCreator::resignEventHandler();
    // The generator is a shared instance, so what is set on it here outlasts this handler.
    KLNumberStyleGenerator &generator = KLNumberStyleGenerator::sharedInstance();
    generator.setDefaultSize(KLNumberObject::kSquare);
    generator.setDefaultSize(KLNumberObject::kPointer);
}
