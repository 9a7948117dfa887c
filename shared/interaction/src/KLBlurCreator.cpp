#include "shared/interaction/KLBlurCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLBlurCreator, "KLBlurCreator");

namespace {

// The base picture of the active image document as it is shown, erased
// areas and cuts included; null without one.
QImage activeBasePicture()
{
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    const std::shared_ptr<KLImageObject> base = document ? document->getbaseImage() : nullptr;
    return base ? base->transformedImage() : QImage();
}
} // namespace

void KLBlurCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    KLDrawnObjectCreator::mouseDown(event);
    const QVariantMap properties = panelProperties();
    switchToCrosshairCursor();
    const std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    if (const auto source = creatorDatasource()) {
        blur->setZoomFactor(source->zoomFactor());
        blur->setCurrentUndoManager(source->undoManager());
    }
    blur->moveToLocation(mMouseDownPoint);
    blur->setToolId(properties.value(kToolActionId).toString());
    blur->setBlurType(qint32(KLPropertyValues::integerNumber(properties.value(kBlurTypeKey))));
    blur->setBlurIntensity(KLPropertyValues::floatNumber(properties.value(kBlurIntensityKey)));
    blur->setSourceImage(activeBasePicture());
    setPendingObject(blur);
}

void KLBlurCreator::mouseDragged(const platform::Event &event)
{
    KLDrawnObjectCreator::mouseDragged(event);
    dragPendingBox(event);
}

void KLBlurCreator::mouseUp(const platform::Event &event)
{
    KLDrawnObjectCreator::mouseUp(event);
    enableUndo();
    const auto blur = std::dynamic_pointer_cast<KLBlur>(pendingObject());
    if (!blur)
        return;
    giveLayers(*blur);
    // Once added, the document draws the blur over what lies beneath it.
    blur->setSourceImage(QImage());
    finishPendingBox();
}
