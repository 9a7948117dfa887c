#include "shared/interaction/KLBaseTool.h"

#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/svg/CSVGImage.h"
#include "shared/values/KLBundleImageLoader.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/BitmapContext.h"

#include <QFileInfo>

namespace {
template<typename Base>
std::shared_ptr<Base> objectOfClass(const QString &className)
{
    if (className.isEmpty())
        return nullptr;
    platform::Result<std::unique_ptr<Base>> made = platform::ClassRegistry<Base>::shared().create(className);
    return made ? std::shared_ptr<Base>(std::move(made.value())) : nullptr;
}

// Tool pictures are drawn at twice their size in points.
constexpr qreal kToolImageScale = 2.0;

QImage artworkImage(const QString &path)
{
    const std::unique_ptr<CSVGImage> artwork = CSVGImage::imageWithContentsOfFile(path);
    if (!artwork)
        return {};
    const std::unique_ptr<platform::BitmapContext> bitmap = platform::BitmapContext::create(
        (artwork->size() * kToolImageScale).toSize(), platform::BitmapFormat::PremultipliedARGB32);
    if (!bitmap)
        return {};
    const platform::GraphicsContext::Scope scope(*bitmap);
    bitmap->scale(kToolImageScale, kToolImageScale);
    artwork->drawInRect(QRectF(QPointF(0, 0), artwork->size()));
    return bitmap->makeImage();
}

// The picture the tool table names: its artwork "<name>.svg" among the
// bundle's resources, or else the bitmap "<name>.png".
QImage bundleImage(const QString &imageName)
{
    if (imageName.isEmpty())
        return {};
    const QString artwork = platform::Bundle::mainBundle().resourcePath() + u'/' + imageName + QStringLiteral(".svg");
    if (QFileInfo::exists(artwork))
        return artworkImage(artwork);
    return KLBundleImageLoader::imageNamed(imageName + QStringLiteral(".png"));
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
