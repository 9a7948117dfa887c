#pragma once

#include "shared/interaction/KLCoordinatePanelDatasource.h"
#include "shared/interaction/KLEventActionToolManager.h"

class KLCoordinatePanelBehavior;

// The crop tool's session: the crop shapes it holds can be selected, moved
// and resized, and the crop panel hears each time one comes or goes, so that
// it can offer to apply the crop. While a shape is drawn or resized its
// width and height follow the pointer in the coordinate panel; while one is
// moved the panel is hidden.
class KLCropEventActionToolManager : public KLEventActionToolManager, public KLCoordinatePanelDatasource
{
public:
    const std::shared_ptr<KLCoordinatePanelBehavior> &coordinatePanelBehavior() const { return mCoordinatePanelBehavior; }

    void beginSession() override;
    void endSession() override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

    // --- What the coordinate panel measures ---------------------------------------------------
    KLAnnotationObject getPendingObject() const override;
    KLAnnotationObjects getSelectedObjects_coordinatePanelDatasource() const override { return selectedAnnotations(); }

    void addAnnotation(const Object &annotation) override;
    void insertObject(const Object &annotation, qsizetype index) override;
    void removeAnnotation(const Object &annotation) override;

private:
    void makeSelectable(const Object &annotation) const;
    void updatePanel() const;

    std::shared_ptr<KLCoordinatePanelBehavior> mCoordinatePanelBehavior;
};
