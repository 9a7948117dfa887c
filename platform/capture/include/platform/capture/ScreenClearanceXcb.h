#pragma once

#include "platform/capture/ScreenClearance.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace platform {

class Clock;
class NullScreenClearance;
class XcbConnection;

// Screen clearance on X11. A watch takes each window's top-level window (the
// window manager's frame around a program's window) and the part of it that
// no other shown window covers, selects its structure events and reports
// the damage done to the root window (Damage, raw rectangles) on a connection
// of its own. A window has left the screen once it was unmapped or destroyed
// and the screen was drawn again over all of that part afterwards: by the
// compositing manager where one runs, else by the X server and the programs
// whose windows lay below. The damage reported after an unmap comes after it
// on the connection, so a repaint that happened before cannot count.
// A server without the Damage extension makes every wait for windows last its
// limit.
class ScreenClearanceXcb : public QObject, public ScreenClearance
{
public:
    explicit ScreenClearanceXcb(const QByteArray &displayName = {});
    ScreenClearanceXcb(const QByteArray &displayName, Clock &clock);
    ~ScreenClearanceXcb() override;

    QString name() const override;
    std::unique_ptr<Watch> watch(const QList<quint32> &windows) override;

    static QString unavailableReason();

    // What the watches share.
    class XcbWatch;
    XcbConnection &connection() const { return *mConnection; }
    Clock &clock() const { return mClock; }
    quint8 damageNotifyType() const { return mDamageNotifyType; }
    // Hands the connection's events to the watches.
    void readEvents();

private:
    void listen();

    std::unique_ptr<XcbConnection> mConnection;
    Clock &mClock;
    std::unique_ptr<NullScreenClearance> mFallback;
    quint8 mDamageNotifyType = 0;
    QSocketNotifier *mNotifier = nullptr;
    QList<XcbWatch *> mWatches;
};

} // namespace platform
