#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The program's own top-level windows that have been active, in the order
// they first were, so that all of them can be ordered out at once (before a
// screen recording starts) and in again. Windows with a parent (dialogs,
// sheets, overlays) never enter it. The application status pauses it while a
// capture or a recording session runs, so that capture overlays stay out.
//
// Windows are known by their object names: the preferences window
// (kPreferenceWindowName) stays on screen and is not brought back, the
// agreement window (kAgreementWindowName) is not brought back, and the main
// window (kMainWindowName) becomes active again when the windows come back.
//
// One per program, main thread only.
class KLWindowPool : public QObject
{
public:
    inline static const QString kMainWindowName = QStringLiteral("KLMainWindow");
    inline static const QString kPreferenceWindowName = QStringLiteral("KLPreferenceWindow");
    inline static const QString kAgreementWindowName = QStringLiteral("KLEula");

    struct Entry
    {
        QPointer<QWidget> window;
        // The sheet the window had when it became active.
        QPointer<QWidget> sheet;
    };

    // Made on first use; it then follows every window of the application.
    static KLWindowPool &sharedWindowPool();

    KLWindowPool(const KLWindowPool &) = delete;
    KLWindowPool &operator=(const KLWindowPool &) = delete;

    void windowDidBecomeKey(QWidget *window);
    void windowWillClose(QWidget *window);
    void windowDidResignKey(QWidget *window);
    // Forgets the window when it is pooled and not visible.
    void removeWindow(QWidget *window);
    // Orders every pooled window out (the preferences window stays) and
    // forgets the entries of windows that are gone.
    void hideAllWindows();
    // Orders the pooled windows in again, the preferences and agreement
    // windows excepted; the main window becomes active.
    void unHideAllWindows();

    void setPaused(bool paused) { mIsPaused = paused; }
    bool isPaused() const { return mIsPaused; }
    // The helper's pool keeps its list but never hides or shows a window.
    void setHidesWindows(bool hides) { mHidesWindows = hides; }

    const QList<Entry> &windowList() const { return mWindowList; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KLWindowPool();

    qsizetype indexOf(const QWidget *window) const;

    QList<Entry> mWindowList;
    bool mIsPaused = false;
    bool mHidesWindows = true;
};
