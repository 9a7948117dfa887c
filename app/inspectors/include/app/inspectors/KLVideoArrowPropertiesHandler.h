#pragma once

#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLVideoShadowSwitch.h"

// The arrow tool's panel over a video: the image editor's arrow panel with
// the shadow check box of video annotations in place of its shadow section,
// and their shadow. Its view opens on the styled arrow, and the stroke
// controls show only for another style while an annotation is selected.
// The palette shows the arrow's start and end under it.
class KLVideoArrowPropertiesHandler : public KLArrowPropertiesHandler
{
public:
    KLVideoArrowPropertiesHandler();

    void setProperties() override;
    void updateView() override;
    QCheckBox *shadowStateCheckBox() const { return mShadowSwitch.checkBox(); }

protected:
    QWidget *makeView() override;
    void loadControls() override;

private:
    KLVideoShadowSwitch mShadowSwitch;
};
