/*
 * An arrow panel whose shadow is a single check box with fixed values instead of a section of
 * settings. Each override lets the arrow base class do its part and then adds the shadow switch's.
 */
#include "app/inspectors/KLVideoArrowPropertiesHandler.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLVideoArrowPropertiesHandler, "KLVideoArrowPropertiesHandler");

KLVideoArrowPropertiesHandler::KLVideoArrowPropertiesHandler() : KLArrowPropertiesHandler(QStringLiteral("KLVideoArrowPropertiesHandler"))
{
    // While the base constructor runs, a virtual call cannot reach this class, so the video shadow
    // has to be set from here.
    setProperties();
}

void KLVideoArrowPropertiesHandler::setProperties()
{
    // The base goes first, so that any shadow it sets gives way to the video one.
    KLArrowPropertiesHandler::setProperties();
    KLVideoShadowSwitch::setVideoShadow(*this);
}

QWidget *KLVideoArrowPropertiesHandler::makeView()
{
    QWidget *root = KLArrowPropertiesHandler::makeView();
    mShadowSwitch.install(*this, *outlineView(), *root);
    changeArrowType(kStyledArrow);
    return root;
}

void KLVideoArrowPropertiesHandler::loadControls()
{
    KLArrowPropertiesHandler::loadControls();
    // The base does not know the check box, so it is read again here.
    mShadowSwitch.update(*this);
}

// The stroke shows for a style other than the styled arrow, and only while an annotation is selected.
void KLVideoArrowPropertiesHandler::updateView()
{
    KLArrowPropertiesHandler::updateView();
    if (!hasView())
        return;
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> selection = selectionContainer();
    const bool selected = selection && !selection->selectedAnnotations().isEmpty();
    strokePropertiesShouldshown(selected && KLPropertyValues::integerNumber(value(kArrowKey)) != kStyledArrow);
}
