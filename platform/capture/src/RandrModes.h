#pragma once

#include <QList>
#include <QSize>

namespace platform {

class XcbConnection;

// The modes of a RandR output, in pixels, in the order the server lists
// them, each size once; none for a number that is no output (a monitor made
// without outputs) or a server without RandR.
class RandrModes
{
public:
    static QList<QSize> ofOutput(XcbConnection &connection, quint32 output);
};

} // namespace platform
