#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class KLModalSessionBracket;

// Follows the application's modal windows (window-modal and application-modal
// ones alike) and brackets the session they make: begin() when the first one
// shows, end() once the last one has gone (hidden, closed or destroyed).
// Watches every event of the application while it lives.
class KLModalSessionTracker : public QObject
{
public:
    // sender: the sender of the end notification (the application object).
    KLModalSessionTracker(KLModalSessionBracket &bracket, const void *sender);
    ~KLModalSessionTracker() override;

    bool isInModalSession() const { return mInModalSession; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteModalWindow(QWidget *window, bool shown);

    KLModalSessionBracket &mBracket;
    const void *mSender;
    QList<QPointer<QWidget>> mModalWindows;
    bool mInModalSession = false;
};
