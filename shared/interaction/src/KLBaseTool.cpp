#include "shared/interaction/KLBaseTool.h"

#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/values/KLBundleImageLoader.h"

#include "platform/foundation/ClassRegistry.h"

namespace {
template<typename Base>
std::shared_ptr<Base> objectOfClass(const QString &className)
{
    if (className.isEmpty())
        return nullptr;
    platform::Result<std::unique_ptr<Base>> made = platform::ClassRegistry<Base>::shared().create(className);
    return made ? std::shared_ptr<Base>(std::move(made.value())) : nullptr;
}

QImage bundleImage(const QString &imageName)
{
    return imageName.isEmpty() ? QImage() : KLBundleImageLoader::imageNamed(imageName + QStringLiteral(".png"));
}
} // namespace

KLBaseTool::KLBaseTool(const QString &actionID, const QString &propertiesControllerClass, const QString &imageName)
    : mToolPropertiesController(objectOfClass<KLPropertiesHandler>(propertiesControllerClass)), mToolImage(bundleImage(imageName)), mActionID(actionID)
{
}

KLBaseTool::KLBaseTool(const QString &actionID, std::shared_ptr<KLPropertiesHandler> propertiesController,
                       const QString &imageName)
    : mToolPropertiesController(std::move(propertiesController)), mToolImage(bundleImage(imageName)), mActionID(actionID)
{
}

KLBaseTool::KLBaseTool(const QString &actionID, const QString &creatorClass, const QString &propertiesControllerClass,
                       const QString &imageName, const std::shared_ptr<KLEventHandlerDatasource> &datasource,
                       const std::shared_ptr<KLEventHandlerDelegate> &delegate)
    : KLBaseTool(actionID, propertiesControllerClass, imageName)
{
    mToolCreator = objectOfClass<KLBaseEventHandler>(creatorClass);
    if (!mToolCreator)
        return;
    mToolCreator->setDatasource(datasource);
    mToolCreator->setDelegate(delegate);
    givePanelToCreator();
    if (mToolPropertiesController)
        mToolPropertiesController->setCreator(mToolCreator);
}

KLBaseTool::KLBaseTool(const QString &actionID, std::shared_ptr<KLBaseEventHandler> creator,
                       std::shared_ptr<KLPropertiesHandler> propertiesController, const QString &imageName)
    : KLBaseTool(actionID, std::move(propertiesController), imageName)
{
    mToolCreator = std::move(creator);
    givePanelToCreator();
}

KLBaseTool::~KLBaseTool() = default;

void KLBaseTool::givePanelToCreator() const
{
    if (auto annotationCreator = std::dynamic_pointer_cast<KLAnnotationCreator>(mToolCreator))
        annotationCreator->setPropertiesHandler(mToolPropertiesController);
    else if (auto actionCreator = std::dynamic_pointer_cast<KLEventActionToolCreator>(mToolCreator))
        actionCreator->setPropertiesHandler(mToolPropertiesController);
}
