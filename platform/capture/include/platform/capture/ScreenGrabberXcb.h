#pragma once

#include "platform/capture/ScreenGrabber.h"

#include <QByteArray>
#include <QRect>

namespace platform {

class NativeSpace;
class XcbConnection;
class XcbImageReader;

// Grabs the X11 desktop through XCB: rectangles of the root window through
// shared memory (MIT-SHM), or plain GetImage where the server cannot share
// memory with this process; the pointer's picture from XFixes (the X server
// never draws the pointer into the root window's pixels, so it is drawn into
// a grab when asked); a single window from its own pixmap (Composite) while a
// compositing manager runs, else what the screen shows within its frame; what
// lies below a window from the pixmaps of the windows below it, over the
// desktop's background.
class ScreenGrabberXcb : public ScreenGrabber
{
public:
    // The display named, or $DISPLAY.
    explicit ScreenGrabberXcb(const QByteArray &displayName = {});
    ~ScreenGrabberXcb() override;

    QString name() const override;
    Capabilities capabilities() const override;
    Result<QImage> grabRect(const QRectF &rect, bool withPointer) override;
    Result<QImage> grabWindow(quint32 windowId, const QRectF &part, bool withPointer) override;
    Result<QImage> grabRectBelowWindow(const QRectF &rect, quint32 windowId) override;
    Result<PointerImage> pointerImage() override;

    // Whether grabs go through shared memory (for the log and the tests).
    bool usesSharedMemory() const;

    static QString unavailableReason();

private:
    struct NativePointer
    {
        QImage image;
        QPoint hotSpot;
        QPoint location; // root coordinates
    };

    QRect rootRect() const;
    Result<NativePointer> nativePointer();
    Error drawPointer(QImage &image, const QPoint &imageOrigin);
    Result<QImage> grabNative(const QRect &area, const NativeSpace &space, bool withPointer);
    Result<QImage> finish(QImage image, const QRect &area, const NativeSpace &space, bool withPointer);
    Result<QImage> grabWindowPixmap(quint32 topLevel, const QRect &outer, const QRect &area, uint8_t depth);
    QImage desktopBackground(const QRect &area);
    bool isViewable(quint32 window);

    std::unique_ptr<XcbConnection> mConnection;
    std::unique_ptr<XcbImageReader> mReader;
    bool mHasXFixes = false;
    bool mHasComposite = false;
};

} // namespace platform
