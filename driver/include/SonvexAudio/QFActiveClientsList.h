#pragma once

#include <QList>
#include <QVariantList>

namespace sonvexaudio {

// Which clients played, in windows of about two seconds: a client that
// played any time in a window is listed once for it, in the order they first
// played; what the device shows is the last window that closed. Times are
// seconds of one clock.
class QFActiveClientsList
{
public:
    static constexpr double kWindowSeconds = 2.0;

    explicit QFActiveClientsList(double now = 0) : mWindowStart(now) {}

    // The clients that play at `now`. A window more than two seconds old
    // closes first; whether the closed window's clients differ from those of
    // the one before.
    bool update(const QList<quint32> &playing, double now);

    void DidStartIOForClient(quint32 clientID);
    // Closes the current window; whether its clients differ from the last.
    bool DidEndIO();
    // The last window's clients.
    QVariantList GetActiveClientList() const;

private:
    QList<quint32> mCurrentWindow;
    QList<quint32> mLastWindow;
    double mWindowStart = 0;
};

} // namespace sonvexaudio
