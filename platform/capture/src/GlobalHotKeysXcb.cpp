/*
 * Passes hot keys on to an X11KeyGrabber that is opened once, at construction. If that fails there
 * is no grabber: registering returns the stored error, and the other operations do nothing.
 */
#include "platform/capture/GlobalHotKeysXcb.h"

#include "DesktopSession.h"
#include "X11KeyGrabber.h"
#include "platform/capture/CaptureError.h"

namespace platform {

namespace {
const QString kHotKeysName = QStringLiteral("X11 global hot keys");
} // namespace

GlobalHotKeysXcb::GlobalHotKeysXcb(const QByteArray &displayName)
{
    // A constructor cannot return the error, so it is kept for registerHotKey to report.
    Result<std::unique_ptr<X11KeyGrabber>> grabber = X11KeyGrabber::open(displayName, kHotKeysName);
    if (grabber)
        mGrabber = std::move(grabber).value();
    else
        mOpenError = grabber.error();
}

GlobalHotKeysXcb::~GlobalHotKeysXcb() = default;

QString GlobalHotKeysXcb::name() const
{
    return kHotKeysName;
}

QString GlobalHotKeysXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

void GlobalHotKeysXcb::setHandler(std::function<void(int id)> handler)
{
    // Without a grabber the handler is dropped, as no key could ever reach it.
    if (mGrabber)
        mGrabber->setHandler(std::move(handler));
}

// The description is unused: X11 grabs have no text to show.
Error GlobalHotKeysXcb::registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &)
{
    if (!mGrabber)
        return captureError(kCaptureFailed, kHotKeysName, mOpenError.localizedDescription());
    return mGrabber->grab(id, keyCode, modifierMask);
}

void GlobalHotKeysXcb::unregisterHotKey(int id)
{
    if (mGrabber)
        mGrabber->release(id);
}

void GlobalHotKeysXcb::unregisterAll()
{
    if (mGrabber)
        mGrabber->releaseAll();
}

} // namespace platform
