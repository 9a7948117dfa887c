#include "shared/interaction/KLCalloutCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/interaction/KLTextEditor.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCalloutFactory.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/foundation/ClassRegistry.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLCalloutCreator, "KLCalloutCreator");
PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLRectangularCalloutCreator, "KLRectangularCalloutCreator");
PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLCircularCalloutCreator, "KLCircularCalloutCreator");

namespace {
const QString kCalloutKey = QStringLiteral("kCalloutKey");

// The cursor picture of each callout type.
QString cursorName(qint64 type)
{
    static const char *const names[] = { "C3", "C5", "C6", "C4", "C7", "C2", "C8", "C1" };
    return type >= 0 && type < 8 ? QString::fromLatin1(names[type]) : QStringLiteral("C3");
}
} // namespace

KLCalloutCreator::KLCalloutCreator() : mTextEditor(std::make_shared<KLTextEditor>()) {}

void KLCalloutCreator::setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource)
{
    KLBaseCreator::setDatasource(datasource);
    mTextEditor->setDatasource(datasource);
}

void KLCalloutCreator::setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate)
{
    KLBaseCreator::setDelegate(delegate);
    mTextEditor->setDelegate(delegate);
}

std::optional<QCursor> KLCalloutCreator::cursor() const
{
    const QVariantMap properties = panelProperties();
    return KLToolCursor::named(cursorName(properties.value(kCalloutKey, 0).toLongLong()), { 7, 23 });
}

QRectF KLCalloutCreator::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : QRectF();
}

std::shared_ptr<KLCallout> KLCalloutCreator::createCallOut(int type) const
{
    return KLCalloutFactory::createCallout(type);
}

void KLCalloutCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    switchToCrosshairCursor();
    KLBaseCreator::mouseDown(event);
    const QVariantMap properties = panelProperties();
    const std::shared_ptr<KLCallout> callout = createCallOut(properties.value(kCalloutKey, 0).toInt());
    giveLayers(*callout);
    callout->setProperties(properties);
    configureNewObject(*callout, properties, panelShadowProperties());
    callout->setSize(QSizeF(0.0, 0.0));
    callout->moveToLocation(mMouseDownPoint);
    setPendingObject(callout);
}

void KLCalloutCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    const KLAnnotationObject pending = pendingObject();
    if (!pending)
        return;
    const QPointF to = isShift(event) ? mMouseDownPoint + MakePointEquidistant(mMouseDowntoDragOffset) : mMouseDragPoint;
    const QPointF size = to - mMouseDownPoint;
    pending->updateDirtyRect();
    pending->setSize(QSizeF(size.x(), size.y()));
    pending->moveToLocation(mMouseDownPoint + size / 2.0);
    pending->updateDirtyRect();
}

void KLCalloutCreator::addPendingObject()
{
    addToDatasource(pendingObject());
}

void KLCalloutCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    enableUndo();
    const auto callout = std::dynamic_pointer_cast<KLCallout>(pendingObject());
    if (!callout)
        return;
    const QSizeF size = callout->size();
    if (std::abs(size.width()) < 1.0 || std::abs(size.height()) < 1.0 || !KLEngine::sharedEngine().activeDocument()) {
        reportDummyObject();
        returnToToolCursor();
        removePendingObject();
        return;
    }
    if (KLCallout::isPictureType(callout->calloutType())) {
        returnToToolCursor();
        addPendingObject();
        setPendingObject(nullptr);
        return;
    }
    editText(callout, event);
}

void KLCalloutCreator::editText(const std::shared_ptr<KLCallout> &callout, const platform::Event &event)
{
    mTextEditor->setEditorDatasource(std::dynamic_pointer_cast<KLTextEditorDatasource>(shared_from_this()));
    mTargetObject = callout;
    mTextEditor->setTargetObject(callout);
    addPendingObject();
    KLEventManager *stack = eventManager();
    if (!stack)
        return;
    stack->pushEventHandler(mTextEditor);
    mTextEditor->mouseUp(event);
}

void KLCalloutCreator::removeTargetObject()
{
    cleanupCreation();
    mTargetObject.reset();
}

void KLRectangularCalloutCreator::setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler)
{
    KLCalloutCreator::setPropertiesHandler(handler);
    if (handler)
        handler->setShapeType(0);
}

void KLCircularCalloutCreator::setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler)
{
    KLCalloutCreator::setPropertiesHandler(handler);
    if (handler)
        handler->setShapeType(1);
}
