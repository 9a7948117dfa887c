#pragma once

#include "shared/interaction/KLEventActionToolManager.h"

// The crop tool's session: the crop shapes it holds can be selected, moved
// and resized, and the crop panel hears each time one comes or goes, so that
// it can offer to apply the crop.
class KLCropEventActionToolManager : public KLEventActionToolManager
{
public:
    void addAnnotation(const Object &annotation) override;
    void insertObject(const Object &annotation, qsizetype index) override;
    void removeAnnotation(const Object &annotation) override;

private:
    void makeSelectable(const Object &annotation) const;
    void updatePanel() const;
};
