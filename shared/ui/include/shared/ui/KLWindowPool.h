#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The program's own top-level windows that have been the active window, in
// the order they first were, so that all of them can be ordered out at once
// (before a screen recording starts) and ordered in again. Child windows and
// sheets never enter it; while it is paused (a capture or a recording
// session runs, so that the capture overlays stay out) nothing enters or
// leaves it. A window of the preferences stays on screen when all are hidden;
// neither it nor the end-user agreement comes back when all are shown.
//
// One per program. In the helper the hiding and showing change no window.
// Main thread only.
class KLWindowPool : public QObject
{
    Q_OBJECT
public:
    // What a window is to the pool, set by the window's controller.
    static inline const char *const kRoleProperty = "KLWindowPoolRole";
    static inline const QString kPreferencesRole = QStringLiteral("Preferences");
    static inline const QString kEndUserAgreementRole = QStringLiteral("EndUserAgreement");

    static KLWindowPool &sharedWindowPool();

    struct Entry
    {
        QPointer<QWidget> window;
        // The sheet the window had when it became active.
        QPointer<QWidget> sheet;
    };

    const QList<Entry> &windowList() const { return mWindowList; }
    bool isPaused() const { return mIsPaused; }
    void setPaused(bool paused) { mIsPaused = paused; }
    // Whether hiding and showing order windows (not in the helper).
    void setOrdersWindows(bool orders) { mOrdersWindows = orders; }

    void windowDidBecomeKey(QWidget *window);
    void windowWillClose(QWidget *window);
    void windowDidResignKey(QWidget *window);
    // Drops the window when it is pooled and not visible.
    void removeWindow(QWidget *window);
    void hideAllWindows();
    void unHideAllWindows();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KLWindowPool();

    qsizetype indexOf(const QWidget *window) const;
    void activeWindowChanged(QWindow *focus);
    void dropDestroyedWindow(QObject *window);

    QList<Entry> mWindowList;
    bool mIsPaused = false;
    bool mOrdersWindows = true;
    QPointer<QWidget> mActiveWindow;
};
