#pragma once

#include "shared/interaction/KLBaseTool.h"

// A tool that runs an editing session of its own (crop, marquee); its
// creator is a KLEventActionToolCreator. A session keeps out of selection
// mode while such a tool is active.
class KLEventActionTool : public KLBaseTool
{
public:
    KLEventActionTool(const QString &actionID, const QString &creatorClass, const QString &propertiesControllerClass,
                      const QString &imageName, const std::shared_ptr<KLEventHandlerDatasource> &datasource,
                      const std::shared_ptr<KLEventHandlerDelegate> &delegate)
        : KLBaseTool(actionID, creatorClass, propertiesControllerClass, imageName, datasource, delegate)
    {
    }
    KLEventActionTool(const QString &actionID, std::shared_ptr<KLBaseEventHandler> creator,
                      std::shared_ptr<KLPropertiesHandler> propertiesController, const QString &imageName = QString())
        : KLBaseTool(actionID, std::move(creator), std::move(propertiesController), imageName)
    {
    }

    std::shared_ptr<KLBaseEventHandler> getCreator() const override { return toolCreator(); }
};
