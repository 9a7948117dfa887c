/*
 * Registers a text panel under its own class name and passes that name on to the base class.
 */
#include "app/inspectors/KLVideoTextUIPropertiesHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLVideoTextUIPropertiesHandler, "KLVideoTextUIPropertiesHandler");

KLVideoTextUIPropertiesHandler::KLVideoTextUIPropertiesHandler()
    : KLTextUIPropertiesHandler(QStringLiteral("KLVideoTextUIPropertiesHandler"))
{
}
