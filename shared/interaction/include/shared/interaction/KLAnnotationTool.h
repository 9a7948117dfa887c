#pragma once

#include "shared/interaction/KLBaseTool.h"

// A tool that creates annotations; its creator is a KLAnnotationCreator.
class KLAnnotationTool : public KLBaseTool
{
public:
    KLAnnotationTool(const QString &actionID, const QString &creatorClass, const QString &propertiesControllerClass,
                     const QString &imageName, const std::shared_ptr<KLEventHandlerDatasource> &datasource,
                     const std::shared_ptr<KLEventHandlerDelegate> &delegate)
        : KLBaseTool(actionID, creatorClass, propertiesControllerClass, imageName, datasource, delegate)
    {
    }
    KLAnnotationTool(const QString &actionID, std::shared_ptr<KLBaseEventHandler> creator,
                     std::shared_ptr<KLPropertiesHandler> propertiesController, const QString &imageName = QString())
        : KLBaseTool(actionID, std::move(creator), std::move(propertiesController), imageName)
    {
    }

    std::shared_ptr<KLBaseEventHandler> getCreator() const override { return toolCreator(); }
};
