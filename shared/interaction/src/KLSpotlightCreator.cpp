/*
 * Draws spotlight holes with the shape creator's gestures. The handlers here let the base class
 * run first and then report the pending object to the active image document, so the document's
 * hole follows the creator's. A press that starts a hole also adds the blurred background object
 * if the document has none.
 */
#include "shared/interaction/KLSpotlightCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLShapeWithOutline.h"

#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLSpotlightCreator, "KLSpotlightCreator");

namespace {
const QString kSpotlightLayer = QStringLiteral("SpotlightColorOverlayLayer");
const QString kBoxBlurFilter = QStringLiteral("CIBoxBlur");
} // namespace

// Null when the active document is of another kind.
std::shared_ptr<KLImageDocument> KLSpotlightCreator::activeImageDocument()
{
    return std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
}

std::shared_ptr<KLShapeObject> KLSpotlightCreator::shapeOfType(qint32 type) const
{
    return shapeWithOutlineOf<KLSpotlightObject>(KLShapeObjectCreator::shapeOfType(type));
}

void KLSpotlightCreator::showPendingHole() const
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    const auto hole = std::dynamic_pointer_cast<KLSpotlightObject>(pendingObject());
    // The hole in the making already belongs to the picture it cuts into:
    // each change of it redraws the whole canvas on every surface it shows
    // on, the blurred picture below and the tint above.
    if (hole && !hole->document()) {
        // Done once: a hole that has a document keeps it, and later calls skip this redraw.
        hole->setDocument(std::shared_ptr<KLSpotlightDocument>(document));
        hole->updateDirtyRect();
    }
    // Passed on even when null: once a release has cleared the pending object, this takes the hole
    // in the making away from the document again.
    document->setPendingSpotlightHole(hole);
}

void KLSpotlightCreator::createSpotlightBackgroundObject()
{
    const QVariantMap properties = panelProperties();
    const auto source = creatorDatasource();
    if (!source)
        return;
    auto background = std::make_shared<KLSpotlightBackgroundObject>();
    background->setLayer(source->layerForKey(kSpotlightLayer), source->layerForKey(kSelectionLayer));
    background->setCurrentUndoManager(source->undoManager());
    background->setToolId(KLSpotlightBackgroundObject::kToolId);
    background->setFilter(kBoxBlurFilter);
    using Keys = KLSpotlightBackgroundObject;
    background->setPropertyValue(KLPropertyValues::floatNumber(properties.value(Keys::kSpotlightBlurIntensityKey)));
    background->setBackgroundState(KLPropertyValues::boolean(properties.value(Keys::kBackgroundColorStateKey)));
    background->setCanvasColor(KLPropertyValues::colour(properties.value(Keys::kSpotlightBgColorKey)));
    background->setZoomFactor(source->zoomFactor());
    // Added last, so that the datasource receives the object with its filter, blur, colour and
    // zoom already set.
    source->addObject(background);
}

void KLSpotlightCreator::cleanupCreation()
{
    // The base may close an open polygon here, so the document is told afterwards.
    KLShapeObjectCreator::cleanupCreation();
    showPendingHole();
}

void KLSpotlightCreator::mouseDown(const platform::Event &event)
{
    KLShapeObjectCreator::mouseDown(event);
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    // A press that yields no shape makes no background either. Without an image document the
    // background is still made, since there is none to ask.
    if (pendingObject() && (!document || !document->spotlightBackgroundObject()))
        createSpotlightBackgroundObject();
    showPendingHole();
}

void KLSpotlightCreator::mouseDragged(const platform::Event &event)
{
    KLShapeObjectCreator::mouseDragged(event);
    showPendingHole();
}

void KLSpotlightCreator::mouseUp(const platform::Event &event)
{
    KLShapeObjectCreator::mouseUp(event);
    showPendingHole();
}

void KLSpotlightCreator::keyDown(const platform::Event &event)
{
    KLShapeObjectCreator::keyDown(event);
    showPendingHole();
}
