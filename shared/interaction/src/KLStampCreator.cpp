/*
 * Builds a complete stamp on the press, sized by its type and the active canvas rather than by a
 * drag, and finishes it on the release; undo is off in between.
 */
#include "shared/interaction/KLStampCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLStampObject.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLStampCreator, "KLStampCreator");

namespace {
constexpr qreal kStampAngle = 30.0;

QSizeF activeCanvasSize()
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    // Without a document the canvas size passed to defaultSizeForType is 0 × 0.
    return document ? document->getCanvasRect().size() : QSizeF(0, 0);
}
} // namespace

void KLStampCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    KLDrawnObjectCreator::mouseDown(event);
    const QVariantMap properties = panelProperties();
    const qint64 type = KLPropertyValues::integerNumber(properties.value(kStampTypeKey));
    auto stamp = std::make_shared<KLStampObject>();
    giveLayers(*stamp);
    stamp->setSize(KLStampObject::defaultSizeForType(type, activeCanvasSize()));
    stamp->setTemplateName(KLStampObject::artworkForType(type).name);
    stamp->setProperties(properties);
    // The empty last argument means that no shadow properties are passed on for a stamp.
    configureNewObject(*stamp, properties, std::nullopt);
    stamp->moveToLocation(mMouseDownPoint);
    // A new stamp starts turned by the same angle, whatever its type.
    stamp->rotateByAngle(kStampAngle);
    setPendingObject(stamp);
}

void KLStampCreator::mouseUp(const platform::Event &event)
{
    enableUndo();
    KLDrawnObjectCreator::mouseUp(event);
    finishPendingDrawing();
}
