/*
 * Acts as an X client that injects pointer and keyboard input through the XTEST extension and
 * reads pixels back from the root window. Clicks and key chords are queued request by request
 * through fake(), then flushed once, so the server receives them in order.
 */
#include "testsupport/XTestClient.h"

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace testsupport {

XTestClient::XTestClient()
    : mConnection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
{
    mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection.get())).data->root;
    mSymbols = xcb_key_symbols_alloc(mConnection.get());
}

XTestClient::~XTestClient()
{
    // Runs before the members are destroyed, so the connection is still open here.
    xcb_key_symbols_free(mSymbols);
}

bool XTestClient::isConnected() const
{
    return !xcb_connection_has_error(mConnection.get());
}

void XTestClient::click(const QPoint &global)
{
    // Detail 0 means absolute motion: the pointer reaches the target before button 1 goes down.
    fake(XCB_MOTION_NOTIFY, 0, global);
    fake(XCB_BUTTON_PRESS, 1, global);
    fake(XCB_BUTTON_RELEASE, 1, global);
    xcb_flush(mConnection.get());
}

void XTestClient::type(quint32 keysym)
{
    typeWithModifiers({}, keysym);
}

void XTestClient::typeWithModifiers(const QList<quint32> &modifiers, quint32 keysym)
{
    for (const quint32 modifier : modifiers)
        fakeKey(XCB_KEY_PRESS, modifier);
    fakeKey(XCB_KEY_PRESS, keysym);
    fakeKey(XCB_KEY_RELEASE, keysym);
    // Releases in reverse: Ctrl, Shift, A pressed comes up as A, Shift, Ctrl.
    for (auto modifier = modifiers.crbegin(); modifier != modifiers.crend(); ++modifier)
        fakeKey(XCB_KEY_RELEASE, *modifier);
    xcb_flush(mConnection.get());
}

QImage XTestClient::grab(const QRect &rect)
{
    auto *reply = xcb_get_image_reply(mConnection.get(),
        xcb_get_image(mConnection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, mRoot, qint16(rect.x()), qint16(rect.y()),
                      quint16(rect.width()), quint16(rect.height()), ~0u),
        nullptr);
    if (!reply)
        return {};
    // This image only borrows the reply's bytes, so the deep copy must precede free().
    const QImage image(xcb_get_image_data(reply), rect.width(), rect.height(), QImage::Format_RGB32);
    QImage copy = image.copy();
    free(reply);
    return copy;
}

void XTestClient::fakeKey(quint8 type, quint32 keysym)
{
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(mSymbols, keysym);
    // A keysym without a keycode sends nothing. No shift level is applied, so capitals need Shift
    // among the modifiers.
    if (codes)
        fake(type, codes[0], {});
    free(codes);
}

void XTestClient::fake(quint8 type, quint8 detail, const QPoint &at)
{
    xcb_test_fake_input(mConnection.get(), type, detail, XCB_CURRENT_TIME, mRoot, qint16(at.x()), qint16(at.y()), 0);
}

} // namespace testsupport
