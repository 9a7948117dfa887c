#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariant>

namespace platform {

// An object that the link serves to the far end: it answers operations by name
// with property-list arguments and a property-list result. Calls arrive on the
// main thread, also while this program waits for a reply of its own.
class ServedObject
{
public:
    virtual ~ServedObject() = default;

    virtual bool respondsToOperation(const QString &operation) const = 0;

    // UnknownOperation for an operation it does not serve, BadArguments for
    // arguments that do not fit; any other error is the operation's own.
    virtual Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) = 0;

    // Whether it serves the named protocol; none by default.
    virtual bool conformsToProtocol(const QString &protocolName) const;
};

} // namespace platform
