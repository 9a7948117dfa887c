#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class KLModalSessionBracket;

// A window-modal window (a sheet) shows over its owner, and it has gone
// (sender: the owner's window); posted for every such window, beside
// KLSheet's own end notification, which only its sheets post.
inline const QString kWindowWillBeginSheetNotification = QStringLiteral("KLWindowWillBeginSheetNotification");
inline const QString kWindowDidCloseSheetNotification = QStringLiteral("KLWindowDidCloseSheetNotification");

// Follows the application's modal windows (window-modal and application-modal
// ones alike) and brackets the session they make: begin() when the first one
// shows, end() once the last one has gone (hidden, closed or destroyed).
// Watches every event of the application while it lives. A window-modal
// window is also announced to its owner's window, when it shows and when it
// has gone, as the sheet notifications above.
class KLModalSessionTracker : public QObject
{
public:
    // sender: the sender of the end notification (the application object).
    KLModalSessionTracker(KLModalSessionBracket &bracket, const void *sender);
    ~KLModalSessionTracker() override;

    bool isInModalSession() const { return mInModalSession; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ModalWindow
    {
        QPointer<QWidget> window;
        QPointer<QWidget> sheetOwner;
    };

    void noteModalWindow(QWidget *window, bool shown);
    static void postSheet(const QString &name, const QWidget *owner);

    KLModalSessionBracket &mBracket;
    const void *mSender;
    QList<ModalWindow> mModalWindows;
    bool mInModalSession = false;
};
