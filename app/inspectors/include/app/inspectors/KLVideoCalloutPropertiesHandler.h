#pragma once

#include "app/inspectors/KLCalloutPropertiesHandler.h"
#include "app/inspectors/KLVideoShadowSwitch.h"

// The callout tool's panel over a video: the image editor's callout panel
// with the shadow check box of video annotations in place of its shadow
// section, and their shadow; the palette shows the callout's start and end
// under it.
class KLVideoCalloutPropertiesHandler : public KLCalloutPropertiesHandler
{
public:
    KLVideoCalloutPropertiesHandler();

    void setProperties() override;
    QCheckBox *shadowStateCheckBox() const { return mShadowSwitch.checkBox(); }

protected:
    QWidget *makeView() override;
    void loadControls() override;

private:
    KLVideoShadowSwitch mShadowSwitch;
};
