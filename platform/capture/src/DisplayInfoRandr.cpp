#include "platform/capture/DisplayInfoRandr.h"

#include "DesktopSession.h"
#include "RandrLayout.h"
#include "XcbConnection.h"
#include "platform/capture/CaptureError.h"

namespace platform {

DisplayInfoRandr::DisplayInfoRandr(const QByteArray &displayName)
{
    Result<std::unique_ptr<XcbConnection>> connection = XcbConnection::open(displayName);
    if (connection)
        mConnection = std::move(connection).value();
    else
        mOpenError = connection.error();
}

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
    if (!mConnection)
        return captureError(kCaptureFailed, name(), mOpenError.localizedDescription());
    if (mConnection->hasError())
        return captureError(kCaptureFailed, name(), QStringLiteral("The connection to the X server is broken."));
    return RandrLayout::read(*mConnection).displays();
}

} // namespace platform
