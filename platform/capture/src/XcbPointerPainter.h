#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <xcb/xcb.h>

#include <optional>

namespace platform {

class XcbConnection;

// Draws the pointer into grabbed pictures, as X11 never has it in the
// screen's pixels: its picture from XFixes, asked again only when the server
// reports that it changed (a cursor notify), and for each press of a mouse
// button (XInput 2's raw events, which every client may watch) a ring around
// the pointer that fades within kClickRingNanoseconds. Used on one thread.
class XcbPointerPainter
{
public:
    static constexpr qint64 kClickRingNanoseconds = 400'000'000;
    static constexpr int kClickRingRadius = 22;

    // Asks the server for the reports it needs on the root window.
    explicit XcbPointerPainter(XcbConnection &connection);

    bool canDrawPointer() const { return mHasXFixes; }
    bool canShowClicks() const { return mXinputOpcode.has_value(); }

    // Takes in an event of the connection; true when it was one of its own.
    bool handleEvent(const xcb_generic_event_t *event, qint64 now);
    // Whether what it draws changed since the last call: another pointer
    // picture, or a ring that is still fading.
    bool pictureChanged(qint64 now, bool drawsPointer, bool showsClicks);

    // Draws into `image`, whose top-left pixel is `origin` on the root window:
    // the pointer at `pointer` (root coordinates) and the rings of recent clicks.
    void paint(QImage &image, const QPoint &origin, const QPoint &pointer, qint64 now, bool drawsPointer, bool showsClicks);

private:
    void fetchPointerPicture();
    void paintRings(QImage &image, const QPoint &at, qint64 now);

    XcbConnection &mConnection;
    bool mHasXFixes = false;
    std::optional<uint8_t> mXinputOpcode;
    uint8_t mXFixesFirstEvent = 0;
    bool mPictureStale = true;
    bool mPictureChanged = false;
    QImage mPicture; // premultiplied ARGB
    QPoint mHotSpot;
    QList<qint64> mClicks; // when each recent press came
};

} // namespace platform
