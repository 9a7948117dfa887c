/*
 * Takes still pictures through the desktop portal over D-Bus. The portal delivers the whole
 * desktop as an image file, so grabRect() lets screenshot() ask for it, readScreenshot() load and
 * tidy away the file, and then cuts out the wanted rectangle. Window grabs, grabs below a window
 * and the pointer are answered with an "unsupported" error. The bus connection is held by name
 * from constructor to destructor, and a grab blocks the calling thread until the portal answers or
 * the timeout passes.
 */
#include "platform/capture/ScreenGrabberPortal.h"

#include "PortalBus.h"
#include "PortalRequest.h"
#include "platform/capture/CaptureError.h"
#include "platform/capture/DisplayGeometry.h"
#include "platform/capture/DisplayInfoQt.h"
#include "platform/capture/NativeSpace.h"
#include "platform/system/BusServices.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QUrl>
#include <unistd.h>

namespace platform {

namespace {

const QString kPortalGrabberName = QStringLiteral("desktop portal screen grabber");
const QString kObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

// Whether the file lies in a folder meant for temporary files, where the
// portal leaves screenshots it does not keep for the user.
bool isInTemporaryFolder(const QFileInfo &file)
{
    // The canonical path has links resolved, so a folder reached through a link is judged by where
    // it really lies. It is empty for a file that does not exist, which matches no root below.
    const QString folder = file.canonicalPath();
    QStringList temporary { QDir(QDir::tempPath()).canonicalPath() };
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        temporary.append(QDir(runtime).canonicalPath());
    // The slash keeps a neighbour with the same beginning out: with the root /tmp, /tmp/shots
    // matches but /tmpfiles does not. A root that does not exist has an empty canonical path and
    // is skipped, as otherwise every absolute path would start with it plus a slash.
    for (const QString &root : temporary)
        if (!root.isEmpty() && (folder == root || folder.startsWith(root + u'/')))
            return true;
    return false;
}

Error unsupported(const QString &what)
{
    return captureError(kCaptureUnsupported, kPortalGrabberName, QStringLiteral("The desktop portal cannot picture %1.").arg(what));
}

} // namespace

ScreenGrabberPortal::ScreenGrabberPortal(const QString &busAddress, std::chrono::milliseconds timeout)
    : mConnectionName(PortalBus::connect(busAddress)), mTimeout(timeout)
{
}

ScreenGrabberPortal::~ScreenGrabberPortal()
{
    PortalBus::disconnect(mConnectionName);
}

QString ScreenGrabberPortal::name() const
{
    return kPortalGrabberName;
}

QString ScreenGrabberPortal::unavailableReason(const QString &busAddress)
{
    return PortalBus::ask(busAddress, [](const QDBusConnection &bus) { return BusServices::unavailableReason(bus, kServiceName); });
}

Result<QImage> ScreenGrabberPortal::grabRect(const QRectF &rect, bool withPointer)
{
    // Refused before the portal is asked, so the user is not troubled for a picture that could not
    // be used.
    if (withPointer)
        return unsupported(QStringLiteral("the pointer"));
    Result<QImage> desktop = screenshot();
    if (!desktop)
        return desktop;
    NativeSpace space = DisplayInfoQt::screenSpace();
    const QImage &whole = *desktop;
    // Without any known display the picture itself stands in as a single main display at scale 1,
    // so that the rectangle is then taken in the picture's own pixels.
    if (space.isEmpty())
        space = NativeSpace({ { 1, QString(), whole.rect(), 1.0, true } });
    const DisplayGeometry geometry(space.displays());
    const QRect pixels = geometry.rectInUnionImage(rect, whole.size());
    if (pixels.isEmpty())
        return captureError(kCaptureNothingToGrab, kPortalGrabberName, QStringLiteral("The rectangle lies on no display."));
    QImage part = whole.copy(pixels);
    // The ratio is picture pixels per unit of the displays' common rectangle: a picture 3840 wide
    // over displays 1920 wide gives 2. One ratio serves the whole picture, even where displays
    // differ in scale.
    part.setDevicePixelRatio(whole.width() / geometry.unionDisplayRect().width());
    return part;
}

Result<QImage> ScreenGrabberPortal::grabWindow(quint32, const QRectF &, bool)
{
    return unsupported(QStringLiteral("single windows"));
}

Result<QImage> ScreenGrabberPortal::grabRectBelowWindow(const QRectF &, quint32)
{
    return unsupported(QStringLiteral("what lies below a window"));
}

Result<PointerImage> ScreenGrabberPortal::pointerImage()
{
    return unsupported(QStringLiteral("the pointer"));
}

Result<QImage> ScreenGrabberPortal::screenshot()
{
    QDBusConnection bus = PortalBus::of(mConnectionName);
    if (!bus.isConnected())
        return captureError(kCaptureUnavailable, kPortalGrabberName, QStringLiteral("There is no session bus."));
    // Made before the call because the call's options carry its token.
    PortalRequest request(bus, kServiceName);
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kScreenshotInterface,
                                                       QStringLiteral("Screenshot"));
    const QVariantMap options { { QStringLiteral("handle_token"), request.token() },
                                { QStringLiteral("interactive"), false },
                                { QStringLiteral("modal"), false } };
    call << QString() << options;
    // This reply merely hands over the request's handle; the outcome comes later as a response.
    // The timeout counts for the call and again for the wait, so a grab can block for about twice
    // its length.
    const QDBusReply<QDBusObjectPath> handle = bus.call(call, QDBus::Block, int(mTimeout.count()));
    if (!handle.isValid())
        return captureError(kCaptureFailed, kPortalGrabberName,
                            QStringLiteral("The desktop portal did not take the request: %1").arg(handle.error().message()));
    request.follow(handle.value().path());
    const std::optional<PortalRequest::Response> response = request.wait(mTimeout);
    if (!response)
        return captureError(kCaptureFailed, kPortalGrabberName, QStringLiteral("The desktop portal did not answer in time."));
    // Cancelling has its own error code, so that callers can tell a user who changed their mind
    // from a desktop that refuses. Any other code but kDone counts as a refusal.
    if (response->code == PortalRequest::kCancelled)
        return captureError(kCaptureCancelled, kPortalGrabberName, QStringLiteral("The screenshot was cancelled."));
    if (response->code != PortalRequest::kDone)
        return captureError(kCaptureRefused, kPortalGrabberName, QStringLiteral("The desktop refused to take a screenshot."));
    return readScreenshot(response->results.value(QStringLiteral("uri")).toString());
}

Result<QImage> ScreenGrabberPortal::readScreenshot(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return captureError(kCaptureFailed, kPortalGrabberName,
                            QStringLiteral("The desktop portal named no local file for the screenshot (%1).").arg(uri));
    const QFileInfo file(url.toLocalFile());
    QImageReader reader(file.filePath());
    // The picture must be read before the file is removed below. A folder or a missing file gives
    // a null image, which is reported after the clean-up.
    const QImage image = file.isFile() ? reader.read() : QImage();
    // Only a plain file of ours in a temporary folder goes; never what a link points to.
    if (file.isFile() && !file.isSymLink() && file.ownerId() == getuid() && isInTemporaryFolder(file)
        && !QFile::remove(file.filePath()))
        captureError(kCaptureFailed, kPortalGrabberName, QStringLiteral("The screenshot file %1 could not be removed.").arg(file.filePath()))
            .ignore("logged: the picture was read all the same");
    if (image.isNull())
        return captureError(kCaptureFailed, kPortalGrabberName,
                            QStringLiteral("The screenshot file %1 cannot be read: %2").arg(file.filePath(), reader.errorString()));
    // Callers get one of two 32-bit formats whatever the file held: premultiplied ARGB if the
    // picture has an alpha channel, else RGB32.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace platform
