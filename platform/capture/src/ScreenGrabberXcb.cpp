/*
 * Takes still pictures straight from the X server. Each public grab first checks the connection,
 * then reads the display layout afresh and turns the caller's desktop coordinates into native root
 * window pixels, in which the further work is done. Pixels come either from the root window, which
 * shows what is visible, or from the pixmap a compositing manager keeps of a window, which also
 * shows covered parts; capabilities() decides which way is open. finish() ends the rectangle and
 * window grabs by drawing the pointer, if wanted, and setting the scale.
 */
#include "platform/capture/ScreenGrabberXcb.h"

#include "DesktopSession.h"
#include "RandrLayout.h"
#include "XcbConnection.h"
#include "XcbExtensions.h"
#include "XcbImageReader.h"
#include "XcbWindowTree.h"
#include "platform/capture/CaptureError.h"

#include <QPainter>
#include <xcb/composite.h>
#include <xcb/xfixes.h>

namespace platform {

namespace {

// The part of area that lies on some display.
QRect onDisplays(const QRect &area, const NativeSpace &space)
{
    // Grows to the bounding rectangle of all overlaps, so it can include gaps between displays. It
    // stays empty when the area touches none of them, which is what grabRect() asks.
    QRect covered;
    for (const Display &display : space.displays())
        covered |= area.intersected(space.rectToNative(display.frame));
    return covered;
}

} // namespace

ScreenGrabberXcb::ScreenGrabberXcb(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName))
{
    // After a failed connection mReader stays null. The object can still be used:
    // usesSharedMemory() tests the reader, capabilities() returns nothing, and the grabs check the
    // connection before they reach it.
    if (mConnection->openError())
        return;
    mReader = std::make_unique<XcbImageReader>(*mConnection);
    mHasXFixes = XcbExtensions::hasXFixes(mConnection->get());
    mHasComposite = XcbExtensions::hasComposite(mConnection->get());
}

ScreenGrabberXcb::~ScreenGrabberXcb() = default;

QString ScreenGrabberXcb::name() const
{
    return kXcbScreenGrabberName;
}

QString ScreenGrabberXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

bool ScreenGrabberXcb::usesSharedMemory() const
{
    return mReader && mReader->usesSharedMemory();
}

ScreenGrabber::Capabilities ScreenGrabberXcb::capabilities() const
{
    if (mConnection->openError())
        return {};
    Capabilities capabilities = kGrabsRectangles | kGrabsWindows;
    if (mHasXFixes)
        capabilities |= kGrabsPointer;
    // Having the extension is not enough, since it is a compositing manager that makes the server
    // keep window pictures. Whether one runs is asked on each call, because it can start or quit
    // while this object lives; the extensions were looked up once in the constructor.
    if (mHasComposite && mConnection->compositorRuns())
        capabilities |= kGrabsCoveredWindows;
    return capabilities;
}

Result<QImage> ScreenGrabberXcb::grabRect(const QRectF &rect, bool withPointer)
{
    if (const Error error = mConnection->check(kXcbScreenGrabberName))
        return error;
    const NativeSpace space = RandrLayout::read(*mConnection);
    const QRect wanted = space.rectToNative(rect);
    if (onDisplays(wanted, space).isEmpty())
        return captureError(kCaptureNothingToGrab, kXcbScreenGrabberName, QStringLiteral("The rectangle lies on no display."));
    // Parts beside the displays (between displays of different sizes) come
    // as the root window has them.
    return grabNative(wanted.intersected(rootRect()), space, withPointer);
}

QRect ScreenGrabberXcb::rootRect() const
{
    return { 0, 0, mConnection->screen()->width_in_pixels, mConnection->screen()->height_in_pixels };
}

Result<QImage> ScreenGrabberXcb::grabNative(const QRect &area, const NativeSpace &space, bool withPointer)
{
    Result<QImage> image = mReader->read(mConnection->root(), area, mConnection->screen()->root_depth);
    if (!image)
        return image;
    return finish(std::move(image).value(), area, space, withPointer);
}

Result<QImage> ScreenGrabberXcb::finish(QImage image, const QRect &area, const NativeSpace &space, bool withPointer)
{
    // The pointer has to be drawn before the scale is set: a painter on an image with a device
    // pixel ratio of 2 would double the position and size, while drawPointer() reckons in native
    // pixels.
    if (withPointer)
        if (const Error error = drawPointer(image, area.topLeft()))
            return error;
    // An image has a single ratio, so for an area across displays of different scale the one at
    // its centre counts.
    image.setDevicePixelRatio(space.scaleAtPoint(space.rectFromNative(QRectF(area)).center()));
    return image;
}

Result<QImage> ScreenGrabberXcb::grabWindow(quint32 windowId, const QRectF &part, bool withPointer)
{
    if (const Error error = mConnection->check(kXcbScreenGrabberName))
        return error;
    // The id may name a window nested inside a window manager's frame. The top-level window around
    // it is what gets grabbed, frame included.
    const std::optional<xcb_window_t> topLevel = XcbWindowTree::topLevel(*mConnection, windowId);
    const std::optional<XcbWindowTree::Geometry> geometry
        = topLevel ? XcbWindowTree::geometry(*mConnection, *topLevel) : std::nullopt;
    if (!geometry)
        return captureError(kCaptureNoSuchWindow, kXcbScreenGrabberName, QStringLiteral("There is no window %1.").arg(windowId));
    const NativeSpace space = RandrLayout::read(*mConnection);
    // An empty part stands for the whole window.
    const QRect area = part.isEmpty() ? geometry->outer : space.rectToNative(part).intersected(geometry->outer);
    if (area.isEmpty())
        return captureError(kCaptureNothingToGrab, kXcbScreenGrabberName, QStringLiteral("The part lies outside the window."));
    // Without kept window pictures the window's place on the root window is read instead. Whatever
    // covers the window then shows in the result, and parts off the screen are cut away. The
    // pixmap below has neither limit.
    if (!(capabilities() & kGrabsCoveredWindows)) {
        if (!area.intersects(rootRect()))
            return captureError(kCaptureNothingToGrab, kXcbScreenGrabberName, QStringLiteral("The window lies off the screen."));
        return grabNative(area.intersected(rootRect()), space, withPointer);
    }
    Result<QImage> image = grabWindowPixmap(*topLevel, geometry->outer, area, geometry->depth);
    if (!image)
        return image;
    return finish(std::move(image).value(), area, space, withPointer);
}

Result<QImage> ScreenGrabberXcb::grabWindowPixmap(quint32 topLevel, const QRect &outer, const QRect &area, uint8_t depth)
{
    xcb_connection_t *c = mConnection->get();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // The checked request waits for the server's verdict, so a refusal is known before the pixmap
    // is read. After a refusal the id names no pixmap and there is nothing to free.
    const XcbReply<xcb_generic_error_t> refused(
        xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, topLevel, pixmap)));
    if (refused)
        return captureError(kCaptureFailed, kXcbScreenGrabberName,
                            QStringLiteral("The compositing manager keeps no picture of window %1 (error %2).")
                                .arg(topLevel)
                                .arg(refused->error_code));
    // The pixmap has its origin at the window's outer corner, not at the root's. For a window at
    // (100, 50), an area at (150, 80) is read from (50, 30). The pixmap is freed whether or not
    // the read worked, as it would otherwise stay on the server as long as the connection.
    Result<QImage> image = mReader->read(pixmap, area.translated(-outer.topLeft()), depth);
    xcb_free_pixmap(c, pixmap);
    return image;
}

Result<QImage> ScreenGrabberXcb::grabRectBelowWindow(const QRectF &rect, quint32 windowId)
{
    if (const Error error = mConnection->check(kXcbScreenGrabberName))
        return error;
    if (!(capabilities() & kGrabsCoveredWindows))
        return captureError(kCaptureUnsupported, kXcbScreenGrabberName,
                            QStringLiteral("Without a compositing manager the X server keeps no picture of what lies below a window."));
    const std::optional<xcb_window_t> above = XcbWindowTree::topLevel(*mConnection, windowId);
    if (!above)
        return captureError(kCaptureNoSuchWindow, kXcbScreenGrabberName, QStringLiteral("There is no window %1.").arg(windowId));
    const NativeSpace space = RandrLayout::read(*mConnection);
    const QRect area = space.rectToNative(rect).intersected(rootRect());
    if (area.isEmpty())
        return captureError(kCaptureNothingToGrab, kXcbScreenGrabberName, QStringLiteral("The rectangle lies on no display."));
    // The picture is built up in layers: the desktop background first, then each window drawn over
    // the ones before it. This relies on children() giving the stacking order from bottom to top,
    // as the X server lists them.
    QImage image = desktopBackground(area);
    QPainter painter(&image);
    for (const xcb_window_t window : XcbWindowTree::children(*mConnection, mConnection->root())) {
        // The given window and all that is stacked above it are left out.
        if (window == *above)
            break;
        const std::optional<XcbWindowTree::Geometry> geometry = XcbWindowTree::geometry(*mConnection, window);
        const QRect part = geometry ? geometry->outer.intersected(area) : QRect();
        // The server is asked for the map state last, so windows outside the area cost no extra
        // round trip.
        if (part.isEmpty() || !isViewable(window))
            continue;
        // A window the compositing manager keeps no picture of (unmapped meanwhile) adds nothing.
        if (const Result<QImage> picture = grabWindowPixmap(window, geometry->outer, part, geometry->depth))
            painter.drawImage(part.topLeft() - area.topLeft(), *picture);
    }
    // The painter must let go of the image before it is moved away.
    painter.end();
    return finish(std::move(image), area, space, false);
}

// The root window's background where the desktop sets one (_XROOTPMAP_ID), else black.
QImage ScreenGrabberXcb::desktopBackground(const QRect &area)
{
    const QList<quint32> background = mConnection->property32(mConnection->root(), mConnection->atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP);
    if (!background.isEmpty())
        if (Result<QImage> picture = mReader->read(background.first(), area, mConnection->screen()->root_depth))
            return std::move(picture).value();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

bool ScreenGrabberXcb::isViewable(quint32 window)
{
    xcb_connection_t *c = mConnection->get();
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped. A window destroyed since it
    // was listed gives no reply and counts as not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

Result<ScreenGrabberXcb::NativePointer> ScreenGrabberXcb::nativePointer()
{
    if (!mHasXFixes)
        return captureError(kCaptureUnsupported, kXcbScreenGrabberName,
                            QStringLiteral("The X server cannot tell the pointer's picture (no XFixes)."));
    xcb_connection_t *c = mConnection->get();
    const XcbReply<xcb_xfixes_get_cursor_image_reply_t> reply(
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
    if (!reply)
        return captureError(kCaptureFailed, kXcbScreenGrabberName, QStringLiteral("The X server did not tell the pointer's picture."));
    const QSize size(reply->width, reply->height);
    // The image below reads width times height pixels from the reply's memory, so a shorter reply
    // would make it read past the end.
    if (xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()) < size.width() * size.height())
        return captureError(kCaptureFailed, kXcbScreenGrabberName, QStringLiteral("The pointer's picture came incomplete."));
    // The pixels are premultiplied ARGB, row by row.
    const QImage pixels(reinterpret_cast<const uchar *>(xcb_xfixes_get_cursor_image_cursor_image(reply.get())),
                        size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied);
    // The image merely wraps the reply's memory, which goes when this method returns, hence the
    // deep copy.
    return NativePointer { pixels.copy(), QPoint(reply->xhot, reply->yhot), QPoint(reply->x, reply->y) };
}

// A pointer that cannot be read makes the whole grab fail instead of giving a picture without it.
Error ScreenGrabberXcb::drawPointer(QImage &image, const QPoint &imageOrigin)
{
    const Result<NativePointer> pointer = nativePointer();
    if (!pointer)
        return pointer.error();
    QPainter painter(&image);
    // The location is where the hot spot lies, so the pointer's corner is the location less the
    // hot spot. With location (500, 300), hot spot (4, 4) and the image's origin at (400, 200) it
    // is drawn at (96, 96). The painter clips a pointer outside the image.
    painter.drawImage(pointer->location - pointer->hotSpot - imageOrigin, pointer->image);
    return {};
}

Result<PointerImage> ScreenGrabberXcb::pointerImage()
{
    if (const Error error = mConnection->check(kXcbScreenGrabberName))
        return error;
    Result<NativePointer> pointer = nativePointer();
    if (!pointer)
        return pointer.error();
    const NativeSpace space = RandrLayout::read(*mConnection);
    const QPointF location = space.pointFromNative(QPointF(pointer->location));
    QImage image = pointer->image;
    image.setDevicePixelRatio(space.scaleAtPoint(location));
    // The location is in desktop coordinates, but the hot spot stays in the image's native pixels
    // and is not divided by the ratio.
    return PointerImage { image, pointer->hotSpot, location };
}

} // namespace platform
