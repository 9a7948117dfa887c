/*
 * Adds image annotations to the datasource, giving them the panel's properties and shadow on the
 * way. On mouse up it also asks, by notification, for the empty tool to be selected.
 */
#include "shared/interaction/KLImageObjectCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"

#include "shared/annotations/KLStyledImageObject.h"
#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLImageObjectCreator, "KLImageObjectCreator");

namespace {
// The action of the video editor's empty tool.
constexpr qint64 kNoToolAction = 3006;
} // namespace

void KLImageObjectCreator::executeAddAnnotationsAction(const KLAnnotationObjects &annotations)
{
    const auto source = creatorDatasource();
    const QVariantMap properties = panelProperties();
    const std::optional<QVariantMap> shadow = panelShadowProperties();
    for (const KLAnnotationObject &annotation : annotations) {
        // Only styled images take the panel's settings; other annotations in the list are added as
        // they are.
        if (const auto image = std::dynamic_pointer_cast<KLStyledImageObject>(annotation)) {
            image->setProperties(properties);
            // With no shadow properties in the panel, the image keeps its own shadow.
            if (shadow)
                image->setShadowProperties(*shadow);
        }
        if (source) {
            source->addObject(annotation);
            annotation->setCurrentUndoManager(source->undoManager());
        }
        // Set even when there is no datasource to add the annotation to.
        annotation->setToolId(properties.value(kToolActionId).toString());
    }
}

void KLImageObjectCreator::executeAddAnnotationAction(const KLAnnotationObject &annotation)
{
    // Unlike the method for lists, this one applies no panel settings, undo manager or tool id.
    if (const auto source = creatorDatasource())
        source->addObject(annotation, {});
}

void KLImageObjectCreator::mouseUp(const platform::Event &event)
{
    // Posted before the base class handles the event.
    platform::NotificationCenter::defaultCenter().post(kVideoEditToolTriggerActionNotification, this,
                                                       { { kToolActionIdKey, kNoToolAction } });
    KLBaseCreator::mouseUp(event);
}
