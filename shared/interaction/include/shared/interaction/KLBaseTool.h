#pragma once

#include <QImage>
#include <QString>

#include <memory>

class KLBaseEventHandler;
class KLEventHandlerDatasource;
class KLEventHandlerDelegate;
class KLPropertiesHandler;

// The record an editing session activates when the user picks a tool: its
// action identifier, its creator (the handler that does the tool's work),
// its property panel and its image. Tools of the tool table are built from
// class names, through the registries of creators
// (platform::ClassRegistry<KLBaseEventHandler>) and of panels
// (platform::ClassRegistry<KLPropertiesHandler>); code that builds a tool by
// hand passes ready-made objects. A name that names no class leaves that
// object empty, an image name that names no image the image.
//
// A tool owns its creator and its panel.
class KLBaseTool
{
public:
    // By names: the panel's class and the bundle image; the creator is made
    // by the kind of tool.
    KLBaseTool(const QString &actionID, const QString &propertiesControllerClass, const QString &imageName);
    // By objects; an empty image name loads no image.
    KLBaseTool(const QString &actionID, std::shared_ptr<KLPropertiesHandler> propertiesController,
               const QString &imageName);
    // With a creator, for the kinds of tool that have one. From names: the
    // panel first, then the creator with its datasource, delegate and panel,
    // and last the panel's link back to the creator. From objects: the
    // creator gets the panel; its datasource and delegate stay as the caller
    // set them, and the panel is not told the creator.
    KLBaseTool(const QString &actionID, const QString &creatorClass, const QString &propertiesControllerClass,
               const QString &imageName, const std::shared_ptr<KLEventHandlerDatasource> &datasource,
               const std::shared_ptr<KLEventHandlerDelegate> &delegate);
    KLBaseTool(const QString &actionID, std::shared_ptr<KLBaseEventHandler> creator,
               std::shared_ptr<KLPropertiesHandler> propertiesController, const QString &imageName = QString());
    virtual ~KLBaseTool();
    KLBaseTool(const KLBaseTool &) = delete;
    KLBaseTool &operator=(const KLBaseTool &) = delete;

    QImage toolImage() const { return mToolImage; }
    QString actionID() const { return mActionID; }
    // None for a tool built without one.
    std::shared_ptr<KLBaseEventHandler> getCreator() const { return mToolCreator; }
    std::shared_ptr<KLPropertiesHandler> getPropertiesController() const { return mToolPropertiesController; }

private:
    void givePanelToCreator() const;

    std::shared_ptr<KLBaseEventHandler> mToolCreator;
    std::shared_ptr<KLPropertiesHandler> mToolPropertiesController;
    QImage mToolImage;
    QString mActionID;
};
