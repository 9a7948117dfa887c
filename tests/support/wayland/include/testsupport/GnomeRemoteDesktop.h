#pragma once

#include <QDBusConnection>
#include <QPoint>
#include <QString>

// The pointer and the keyboard of a GNOME session, driven through mutter's
// remote desktop service as a remote desktop program drives them: a remote
// desktop session with a screen cast session of the same id, which records
// the monitor the pointer moves on (the pointer's absolute place is given in
// the stream's picture). Both sessions live as long as this object.
class GnomeRemoteDesktop
{
public:
    // Linux input button codes, as NotifyPointerButton takes them.
    static constexpr qint32 kLeftButton = 0x110;

    // On the session bus the shell serves, for the monitor of that connector.
    GnomeRemoteDesktop(const QDBusConnection &bus, const QString &connector);
    ~GnomeRemoteDesktop();
    GnomeRemoteDesktop(const GnomeRemoteDesktop &) = delete;
    GnomeRemoteDesktop &operator=(const GnomeRemoteDesktop &) = delete;

    // True once the sessions run and the monitor's stream is in PipeWire;
    // otherwise why they do not.
    bool isReady() const { return mError.isEmpty(); }
    QString error() const { return mError; }

    void movePointer(QPoint point);
    void pressButton(qint32 button = kLeftButton);
    void releaseButton(qint32 button = kLeftButton);
    void click(QPoint point);
    // The key pressed and released with the modifier keys held round it (keysyms).
    void pressKey(quint32 keysym, const QList<quint32> &modifiers = {});
    void typeText(const QString &text);

private:
    bool start(const QString &connector);
    bool call(const QString &method, const QVariantList &arguments);
    void keysym(quint32 keysym, bool pressed);

    QDBusConnection mBus;
    QString mRemoteSession;
    QString mCastSession;
    QString mStream;
    QString mError;
};
