#pragma once

#include "app/inspectors/KLShapePropertiesHandler.h"
#include "app/inspectors/KLVideoShadowSwitch.h"

// The shape tool's panel over a video: the image editor's shape panel with
// the shadow check box of video annotations in place of its shadow section,
// and defaults of its own; the palette shows the shape's start and end
// under it.
class KLAnnotationPropertiesHandler : public KLShapePropertiesHandler
{
public:
    KLAnnotationPropertiesHandler();

    QCheckBox *shadowStateCheckBox() const { return mShadowSwitch.checkBox(); }

protected:
    QWidget *makeView() override;
    void loadControls() override;

private:
    KLVideoShadowSwitch mShadowSwitch;
};
