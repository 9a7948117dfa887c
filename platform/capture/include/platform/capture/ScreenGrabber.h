#pragma once

#include "platform/foundation/Error.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <memory>

namespace platform {

// The picture of the pointer: its image (premultiplied ARGB, device pixels,
// with the scale factor as its device pixel ratio), the hot spot within it
// (device pixels from its top-left corner) and where the pointer is (global
// y-up points).
struct PointerImage
{
    QImage image;
    QPoint hotSpot;
    QPointF location;
};

// Takes pictures of the screen: rectangles of the desktop, single windows and
// the pointer. Rectangles and points are in the global y-up points of
// Display::frame; images come in device pixels with the scale factor of the
// display under them as their device pixel ratio.
//
// A grab that fails answers an error, never a blank image. What the back-end
// serving this session cannot do (see capabilities()) is refused with
// kCaptureUnsupported and logged, as every refusal is.
//
// Back-ends: ScreenGrabberXcb (X11), ScreenGrabberPortal (the desktop portal,
// Wayland) and NullScreenGrabber, chosen by platform::loadBackend() under the
// name "screengrabber" ("x11", "portal", "null"). The shared grabber is used
// on the main thread only; one made by create() on one thread at a time.
class ScreenGrabber
{
public:
    enum Capability {
        kGrabsRectangles = 0x1,
        kGrabsWindows = 0x2,        // windowImage()
        kGrabsPointer = 0x4,        // pointerImage(), and the pointer drawn into grabs
        kGrabsCoveredWindows = 0x8, // window pictures show parts that other windows cover
    };
    Q_DECLARE_FLAGS(Capabilities, Capability)

    virtual ~ScreenGrabber() = default;

    virtual QString name() const = 0;
    virtual Capabilities capabilities() const = 0;

    // The desktop within rect; with the pointer drawn in when withPointer.
    // A rectangle off every display is kCaptureNothingToGrab.
    virtual Result<QImage> grabRect(const QRectF &rect, bool withPointer) = 0;
    // The window of that id (WindowInfo::id) with its frame; only the part
    // within part (global y-up points) when part is not empty. Where windows
    // cannot be pictured alone the picture is what the screen shows within
    // the window's frame.
    virtual Result<QImage> grabWindow(quint32 windowId, const QRectF &part, bool withPointer) = 0;
    // The desktop within rect as the windows below the window of that id
    // make it, that window and those above it left out: possible where the
    // windows' own pictures are kept (kGrabsCoveredWindows), else refused
    // with kCaptureUnsupported.
    virtual Result<QImage> grabRectBelowWindow(const QRectF &rect, quint32 windowId) = 0;
    virtual Result<PointerImage> pointerImage() = 0;

    // The grabber of this process, chosen on first use (the choice and its
    // reasons are logged).
    static ScreenGrabber &shared();
    // A grabber of its own, of the back-end that serves this session, for
    // work that grabs on a thread of its own (one thread at a time).
    static std::unique_ptr<ScreenGrabber> create();
    // Replaces it (tests); nullptr chooses again on next use.
    static void setShared(std::unique_ptr<ScreenGrabber> grabber);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ScreenGrabber::Capabilities)

} // namespace platform
