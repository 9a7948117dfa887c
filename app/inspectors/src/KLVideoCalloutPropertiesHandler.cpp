/*
 * A callout panel with the same shadow check box and fixed shadow values as the video arrow panel,
 * added after the base class has done its part.
 */
#include "app/inspectors/KLVideoCalloutPropertiesHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLVideoCalloutPropertiesHandler, "KLVideoCalloutPropertiesHandler");

KLVideoCalloutPropertiesHandler::KLVideoCalloutPropertiesHandler() : KLCalloutPropertiesHandler(QStringLiteral("KLVideoCalloutPropertiesHandler"))
{
    setProperties();
}

void KLVideoCalloutPropertiesHandler::setProperties()
{
    KLCalloutPropertiesHandler::setProperties();
    KLVideoShadowSwitch::setVideoShadow(*this);
}

QWidget *KLVideoCalloutPropertiesHandler::makeView()
{
    QWidget *root = KLCalloutPropertiesHandler::makeView();
    // Needs the outline the base has just built, as it takes the shadow section out of it.
    mShadowSwitch.install(*this, *outlineView(), *root);
    return root;
}

void KLVideoCalloutPropertiesHandler::loadControls()
{
    KLCalloutPropertiesHandler::loadControls();
    mShadowSwitch.update(*this);
}
