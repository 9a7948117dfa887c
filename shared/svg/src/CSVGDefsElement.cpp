/*
 * Makes the class available to the element registry as "defs".
 */
#include "shared/svg/CSVGDefsElement.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGDefsElement, "defs");
