#pragma once

#include "shared/interaction/KLBaseEventActionToolCreator.h"
#include "shared/interaction/KLMarqueeEventActionToolManagerDatasource.h"

class KLImageObject;
class KLMarqueeEventActionToolManager;

// The area selection tool of the image editor: an outline of the panel's
// shape type selects an area of the base picture (a new outline replaces
// the old); dragging it lifts a copy of the pixels and drops it as an image
// annotation; Delete or Forward Delete leaves the area out of the base
// picture. Each is one undo step of the editor.
class KLMarqueeCreator : public KLBaseEventActionToolCreator, public KLMarqueeEventActionToolManagerDatasource
{
public:
    static QCursor cursorForShapeType(const QVariantMap &panelProperties);

    void beginEventHandler() override;
    void willStartCreation() override;
    bool isAreaSelectionMode() const;
    bool isAreaSelected() const;
    // Leaves the area under the outline out of the base picture and drops
    // the outline.
    void deleteSelectedArea();
    void didCreateImageObject(const KLAnnotationObject &image) override;

    std::optional<QCursor> cursor() const override;
    void keyDown(const platform::Event &event) override;

protected:
    std::shared_ptr<KLEventActionToolManager> eventActionToolManager() const override;

private:
    std::shared_ptr<KLMarqueeEventActionToolManager> marqueeSession() const;
    KLAnnotationObject outline() const;
};
