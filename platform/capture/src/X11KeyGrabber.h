#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class XcbConnection;

// Holds key combinations system-wide on X11, on a connection of its own: each
// combination is grabbed on the root window with every variant of the lock
// modifiers (Caps Lock, Num Lock, Scroll Lock, as the keyboard maps them), so
// that it works whichever lock is on. A press matches a combination when its
// key types the combination's keysym and its modifiers, locks aside, are
// exactly the combination's; the handler hears of it on the thread that made
// the grabber (the main thread), from the event loop. A change of keyboard
// layout grabs everything anew. Everything is let go when the application is
// about to quit, and when the grabber goes. A combination held anew (its id
// given again, or the keyboard changed) is grabbed before what it held is let
// go, so that its keys stay held throughout.
class X11KeyGrabber : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(int id)>;

    // The display named, or $DISPLAY.
    static Result<std::unique_ptr<X11KeyGrabber>> open(const QByteArray &displayName, const QString &owner);
    ~X11KeyGrabber() override;

    void setHandler(Handler handler) { mHandler = std::move(handler); }

    // Holds the combination (a stored key code and modifier mask of
    // KeyTranslation) under the id, replacing what the id held. When another
    // client holds any variant, nothing stays held and the answer is
    // kCaptureKeyHeldElsewhere.
    Error grab(int id, int keyCode, quint32 modifierMask);
    void release(int id);
    void releaseAll();

private:
    // A key code and modifiers grabbed on the root window.
    struct Grab
    {
        quint8 keycode = 0;
        quint16 modifiers = 0;
        bool operator==(const Grab &) const = default;
    };
    struct Combination
    {
        int id = 0;
        int keyCode = 0;
        quint32 modifierMask = 0;
        quint16 modifiers = 0;
        QList<quint8> keycodes;
        QList<Grab> grabs;
    };

    X11KeyGrabber(std::unique_ptr<XcbConnection> connection, QString owner);

    QList<quint16> lockVariants() const;
    void readLockMasks();
    qsizetype indexOf(int id) const;
    // Grabs every variant of the combination into its grabs, over what
    // `held` holds already (a client's grab of what it holds replaces it,
    // so the key never goes free in between). When one is refused, lets go
    // of those it got beyond `held`, and answers why.
    Error holdAllVariants(Combination &combination, const QList<Grab> &held);
    void releaseGrabs(const QList<Grab> &grabs, const QList<Grab> &kept = {});
    // Holds the combination's variants anew, as the keyboard now maps them,
    // before it lets go of those no longer wanted.
    Error replaceGrabs(Combination &combination, const QList<Grab> &held);
    void regrabAll();
    void readEvents();
    void scheduleRead();

    std::unique_ptr<XcbConnection> mConnection;
    QString mOwner;
    QPointer<QSocketNotifier> mNotifier;
    QList<Combination> mCombinations;
    quint16 mNumLockMask = 0;
    quint16 mScrollLockMask = 0;
    Handler mHandler;
};

} // namespace platform
