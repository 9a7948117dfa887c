/*
 * Draws the mouse pointer and fading click rings over a grabbed picture. The constructor asks the
 * server for cursor and raw button events; handleEvent() turns those into a stale mark or a time
 * in mClicks, pictureChanged() tells from them whether a new picture is due, and paint() fetches
 * the pointer's picture if it is stale and draws. The `now` values given to these methods must
 * come from one clock in nanoseconds, since they are subtracted from each other.
 */
#include "XcbPointerPainter.h"

#include "XcbConnection.h"
#include "XcbExtensions.h"

#include <QPainter>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

namespace platform {

namespace {

// Buttons 4 to 7 are the wheel's steps, not clicks.
constexpr uint32_t kLastClickButton = 3;

// Premultiplied ARGB over opaque pixels, in place.
void blendOver(QImage &image, const QImage &picture, const QPoint &at)
{
    // Cutting to the image keeps both pointers in range when the pointer hangs over an edge; with
    // no overlap the loops do not run.
    const QRect target = QRect(at, picture.size()).intersected(image.rect());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        const auto *source = reinterpret_cast<const quint32 *>(picture.constScanLine(y - at.y()));
        for (int x = target.left(); x <= target.right(); ++x) {
            const quint32 s = source[x - at.x()];
            const quint32 keep = 255 - qAlpha(s);
            const quint32 d = line[x];
            const auto channel = [&](int shift) {
                // The source is already multiplied by its alpha, so only the pixel below is
                // scaled. A source of alpha 128 and red 64 over red 200 gives 64 + 200 * 127 / 255
                // = 163. The cap at 255 keeps an overflowing channel from spilling into its
                // neighbour.
                return std::min<quint32>(255, ((s >> shift) & 0xff) + ((d >> shift) & 0xff) * keep / 255) << shift;
            };
            line[x] = 0xff000000u | channel(16) | channel(8) | channel(0);
        }
    }
}

} // namespace

XcbPointerPainter::XcbPointerPainter(XcbConnection &connection)
    : mConnection(connection)
{
    xcb_connection_t *c = connection.get();
    mHasXFixes = XcbExtensions::hasXFixes(c);
    if (mHasXFixes) {
        mXFixesFirstEvent = xcb_get_extension_data(c, &xcb_xfixes_id)->first_event;
        xcb_xfixes_select_cursor_input(c, connection.root(), XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR);
    }
    mXinputOpcode = XcbExtensions::xinputOpcode(c);
    if (mXinputOpcode) {
        // The request expects the mask word right behind its head, whose second value says that
        // one such word follows.
        struct
        {
            xcb_input_event_mask_t head;
            uint32_t mask;
        } selection { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS };
        xcb_input_xi_select_events(c, connection.root(), 1, &selection.head);
    }
    // Requests are only queued until now; without the flush the server might not start reporting
    // until something else is sent.
    xcb_flush(c);
}

bool XcbPointerPainter::handleEvent(const xcb_generic_event_t *event, qint64 now)
{
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    const uint8_t type = event->response_type & 0x7f;
    if (mHasXFixes && type == mXFixesFirstEvent + XCB_XFIXES_CURSOR_NOTIFY) {
        mPictureStale = true;
        return true;
    }
    if (mXinputOpcode && type == XCB_GE_GENERIC) {
        // Extensions share this one event type; the major opcode and the event's own type tell
        // them apart.
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
        if (generic->extension != *mXinputOpcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            return false;
        const auto *press = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event);
        if (press->detail >= 1 && press->detail <= kLastClickButton) {
            // Presses are appended in order of time, so the old ones are at the front. They are
            // dropped only when a new press comes, which is why the readers of mClicks check ages
            // themselves.
            while (!mClicks.isEmpty() && now - mClicks.first() >= 2 * kClickRingNanoseconds)
                mClicks.removeFirst();
            mClicks.append(now);
        }
        return true;
    }
    return false;
}

bool XcbPointerPainter::pictureChanged(qint64 now, bool drawsPointer, bool showsClicks)
{
    // mPictureStale stays set until paint() fetches, while mPictureChanged reports a fetch to one
    // call only.
    const bool pointerChanged = drawsPointer && (mPictureStale || mPictureChanged);
    mPictureChanged = false;
    // A ring changes the picture while it fades, and once more as it goes.
    return pointerChanged || (showsClicks && !mClicks.isEmpty() && now - mClicks.last() < 2 * kClickRingNanoseconds);
}

void XcbPointerPainter::fetchPointerPicture()
{
    // Cleared before asking, so a failed fetch keeps the former picture and is not tried again
    // until the next cursor notify.
    mPictureStale = false;
    xcb_connection_t *c = mConnection.get();
    const XcbReply<xcb_xfixes_get_cursor_image_reply_t> reply(
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
    if (!reply)
        return;
    const QSize size(reply->width, reply->height);
    if (size.isEmpty() || xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()) < size.width() * size.height())
        return;
    // The inner QImage only borrows the reply's memory; copy() gives mPicture pixels of its own
    // that outlive it.
    mPicture = QImage(reinterpret_cast<const uchar *>(xcb_xfixes_get_cursor_image_cursor_image(reply.get())), size.width(),
                      size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied)
                   .copy();
    mHotSpot = QPoint(reply->xhot, reply->yhot);
    mPictureChanged = true;
}

void XcbPointerPainter::paintRings(QImage &image, const QPoint &at, qint64 now)
{
    if (mClicks.isEmpty() || now - mClicks.last() >= kClickRingNanoseconds)
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const qint64 click : std::as_const(mClicks)) {
        if (now - click >= kClickRingNanoseconds)
            continue;
        // Falls from 1 to 0 over the ring's life: 100 ms after the press it is 0.75, giving the
        // outline an alpha of 165 and the filling 67.
        const double left = 1.0 - double(now - click) / double(kClickRingNanoseconds);
        painter.setPen(QPen(QColor(255, 196, 0, int(220 * left)), 4));
        painter.setBrush(QColor(255, 196, 0, int(90 * left)));
        painter.drawEllipse(QPointF(at), kClickRingRadius, kClickRingRadius);
    }
}

void XcbPointerPainter::paint(QImage &image, const QPoint &origin, const QPoint &pointer, qint64 now, bool drawsPointer,
                              bool showsClicks)
{
    const QPoint at = pointer - origin;
    // The rings come first so that the pointer lies on top of them.
    if (showsClicks && canShowClicks())
        paintRings(image, at, now);
    if (!drawsPointer || !mHasXFixes)
        return;
    if (mPictureStale)
        fetchPointerPicture();
    // The hot spot, not the picture's corner, belongs at the pointer's place: with `at` (400, 200)
    // and a hot spot of (4, 4) the picture starts at (396, 196).
    if (!mPicture.isNull())
        blendOver(image, mPicture, at - mHotSpot);
}

} // namespace platform
