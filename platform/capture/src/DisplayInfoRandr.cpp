/*
 * Answers for the displays of an X11 desktop over one connection, opened in the constructor and
 * held for the object's life. A connection that failed does not stop construction; each query
 * checks it first and returns the error.
 */
#include "platform/capture/DisplayInfoRandr.h"

#include "DesktopSession.h"
#include "RandrLayout.h"
#include "RandrModes.h"
#include "XcbConnection.h"
#include "platform/capture/CaptureError.h"

namespace platform {

DisplayInfoRandr::DisplayInfoRandr(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName))
{
}

// Defined here because destroying the connection needs the complete XcbConnection type.
DisplayInfoRandr::~DisplayInfoRandr() = default;

QString DisplayInfoRandr::name() const
{
    return QStringLiteral("RandR displays");
}

QString DisplayInfoRandr::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

Result<QList<Display>> DisplayInfoRandr::displays()
{
    if (const Error error = mConnection->check(name()))
        return error;
    return RandrLayout::read(*mConnection).displays();
}

Result<QList<QSize>> DisplayInfoRandr::displayModes(quint32 displayId)
{
    if (const Error error = mConnection->check(name()))
        return error;
    return RandrModes::ofOutput(*mConnection, displayId);
}

} // namespace platform
