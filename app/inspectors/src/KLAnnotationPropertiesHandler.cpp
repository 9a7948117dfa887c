/*
 * Adds the video annotations' shadow check box to the shape panel; the switch needs the outline,
 * so it is installed after the base class has built its view and updated after the base controls
 * are loaded.
 */
#include "app/inspectors/KLAnnotationPropertiesHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLAnnotationPropertiesHandler, "KLAnnotationPropertiesHandler");

KLAnnotationPropertiesHandler::KLAnnotationPropertiesHandler()
    : KLShapePropertiesHandler(QStringLiteral("KLAnnotationPropertiesHandler"))
{
    setProperties();
}

QWidget *KLAnnotationPropertiesHandler::makeView()
{
    QWidget *root = KLShapePropertiesHandler::makeView();
    mShadowSwitch.install(*this, *outlineView(), *root);
    return root;
}

void KLAnnotationPropertiesHandler::loadControls()
{
    KLShapePropertiesHandler::loadControls();
    mShadowSwitch.update(*this);
}
