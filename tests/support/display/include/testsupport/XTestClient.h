#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <memory>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace testsupport {

// Another client of the test's X server that moves the pointer, clicks and
// types through XTest, as a user at the keyboard would, and reads the
// screen back.
class XTestClient
{
public:
    XTestClient();
    ~XTestClient();
    XTestClient(const XTestClient &) = delete;
    XTestClient &operator=(const XTestClient &) = delete;

    bool isConnected() const;
    void click(const QPoint &global);
    // Presses and lets go of the keysym's key.
    void type(quint32 keysym);
    // Holds the modifier keysyms down while the key is typed.
    void typeWithModifiers(const QList<quint32> &modifiers, quint32 keysym);
    // The screen's pixels in a rect of root coordinates.
    QImage grab(const QRect &rect);

private:
    void fakeKey(quint8 type, quint32 keysym);
    void fake(quint8 type, quint8 detail, const QPoint &at);

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> mConnection;
    quint32 mRoot = 0;
    _XCBKeySymbols *mSymbols = nullptr; // xcb_key_symbols_t
};

} // namespace testsupport
