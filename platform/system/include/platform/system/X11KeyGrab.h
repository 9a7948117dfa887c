#pragma once

#include <QList>
#include <QtGlobal>

struct xcb_connection_t;

namespace platform {

// Passive grabs of key combinations on an X11 root window: how global hot
// keys are held on X11, and how a program learns that another client holds a
// combination already (the server refuses the grab with BadAccess).
class X11KeyGrab
{
public:
    enum class Answer {
        Granted,
        HeldElsewhere, // another client holds the combination
        Failed,        // the server refused for another reason (errorCode)
    };
    struct Outcome
    {
        Answer answer = Answer::Failed;
        int errorCode = 0;
    };

    // The keys of the keyboard that type the keysym of a stored key code
    // (KeyTranslation); none for a code without a keysym or a keysym no key
    // types.
    static QList<quint8> keycodes(xcb_connection_t *connection, int storedKeyCode);
    // The keys that type the X11 keysym.
    static QList<quint8> keycodesForKeysym(xcb_connection_t *connection, quint32 keysym);
    // Grabs the key with exactly these X11 modifiers on the root window; the
    // events go to the connection, without freezing the keyboard.
    static Outcome grab(xcb_connection_t *connection, quint32 root, quint8 keycode, quint16 modifiers);
    // Lets the grab go and waits until the server has, so that a client
    // grabbing the combination next finds it free.
    static void ungrab(xcb_connection_t *connection, quint32 root, quint8 keycode, quint16 modifiers);
};

} // namespace platform
