#include "shared/interaction/KLMarqueeCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLMarqueeEventActionToolManager.h"
#include "shared/interaction/KLMarqueeShapeObjectCreator.h"
#include "shared/interaction/KLOutlineToolSupport.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLMarqueeArea.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/input/Event.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLMarqueeCreator, "KLMarqueeCreator");

namespace {
const QString kOutlineCreatorActionId = QStringLiteral("1012");
} // namespace

QCursor KLMarqueeCreator::cursorForShapeType(const QVariantMap &panelProperties)
{
    static const QHash<qint64, QString> kImages = {
        { 2, QStringLiteral("Marqueue02") },
        { 3, QStringLiteral("Marqueue03") },
        { 4, QStringLiteral("Marqueue01") },
        { 5, QStringLiteral("Marqueue04") },
    };
    return KLOutlineToolSupport::cursorForShapeType(panelProperties, kImages, QStringLiteral("Marqueue01"));
}

std::optional<QCursor> KLMarqueeCreator::cursor() const
{
    const std::shared_ptr<KLPropertiesHandler> panel = propertiesHandler();
    return cursorForShapeType(panel ? panel->propertiesDict() : QVariantMap());
}

std::shared_ptr<KLEventActionToolManager> KLMarqueeCreator::eventActionToolManager() const
{
    return std::make_shared<KLMarqueeEventActionToolManager>();
}

std::shared_ptr<KLMarqueeEventActionToolManager> KLMarqueeCreator::marqueeSession() const
{
    return std::dynamic_pointer_cast<KLMarqueeEventActionToolManager>(toolsSessionManager());
}

KLAnnotationObject KLMarqueeCreator::outline() const
{
    const KLAnnotationObjects objects = toolObjects();
    return objects.isEmpty() || std::dynamic_pointer_cast<KLImageObject>(objects.first()) ? nullptr : objects.first();
}

void KLMarqueeCreator::beginEventHandler()
{
    KLBaseEventActionToolCreator::beginEventHandler();
    KLOutlineToolSupport::activateOutlineCreator(toolsSessionManager(), std::make_shared<KLMarqueeShapeObjectCreator>(),
                                                 kOutlineCreatorActionId, propertiesHandler());
}

void KLMarqueeCreator::willStartCreation()
{
    const KLAnnotationObjects objects = toolObjects();
    if (const std::shared_ptr<KLEventActionToolManager> nested = toolsSessionManager(); nested && !objects.isEmpty())
        nested->executeRemoveAnnotationAction(objects.first());
}

bool KLMarqueeCreator::isAreaSelectionMode() const
{
    const std::shared_ptr<KLMarqueeEventActionToolManager> nested = marqueeSession();
    return nested && nested->isAreaSelectionMode();
}

bool KLMarqueeCreator::isAreaSelected() const
{
    return bool(outline());
}

void KLMarqueeCreator::deleteSelectedArea()
{
    const KLAnnotationObject area = outline();
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    if (!area || !document)
        return;
    if (const std::shared_ptr<KLImageObject> base = document->getbaseImage())
        KLMarqueeArea::maskImageToPath(base, area->transformedPath());
    toolsSessionManager()->executeRemoveAnnotationAction(area);
}

void KLMarqueeCreator::didCreateImageObject(const KLAnnotationObject &image)
{
    if (const auto session = datasourceAs<KLAnnotationCreatorDataSource>())
        session->addObject(image);
}

void KLMarqueeCreator::keyDown(const platform::Event &event)
{
    if (event.keyCode() == KLKeyCode::kDelete || event.keyCode() == KLKeyCode::kForwardDelete) {
        // With nothing selected the keys change nothing and go nowhere.
        if (isAreaSelectionMode())
            deleteSelectedArea();
        return;
    }
    KLBaseEventActionToolCreator::keyDown(event);
}
