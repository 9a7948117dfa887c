/*
 * Registers a blur panel under its own class name and hands that name to the base class.
 */
#include "app/inspectors/KLVideoBlurPropertiesHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLVideoBlurPropertiesHandler, "KLVideoBlurPropertiesHandler");

KLVideoBlurPropertiesHandler::KLVideoBlurPropertiesHandler() : KLBlurPropertiesHandler(QStringLiteral("KLVideoBlurPropertiesHandler")) {}
