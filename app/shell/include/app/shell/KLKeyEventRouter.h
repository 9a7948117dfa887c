#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Routes the application's key events before they are dispatched. The
// diagnostic key combination (Ctrl+Alt+Meta+I, the keys stored as
// Command-Option-Control-I) copies the diagnostic report to the clipboard.
// While no modal window or sheet is up, a capture overlay over the main
// window (a child window that is a KLTransparentWindow) gets every key
// first, and the arrow keys and the space bar only it. Watches every event of
// the application while it lives.
class KLKeyEventRouter : public QObject
{
public:
    explicit KLKeyEventRouter(std::function<QWidget *()> mainWindow);
    ~KLKeyEventRouter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the event is taken here and not dispatched further.
    bool routeKeyEvent(QObject *receiver, const QKeyEvent &key);
    QWidget *captureOverlay(QObject *receiver) const;

    std::function<QWidget *()> mMainWindow;
};
