/*
 * Answers no for every protocol name it is asked about.
 */
#include "platform/ipc/ServedObject.h"

namespace platform {

bool ServedObject::conformsToProtocol(const QString &) const
{
    return false;
}

} // namespace platform
