#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Leaves full screen with the main window and calls back once the window has
// left it: the wait of a capture or recording started from a full-screen
// window. A new wait replaces one still running.
class KLFullScreenExit : public QObject
{
public:
    static bool isInFullScreen(const QWidget *window) { return window && window->isFullScreen(); }
    // The user option-clicked the command (Option alone among the modifier
    // keys): the capture starts at once, in full screen.
    static bool isOptionClick();

    void exitFullScreen(QWidget *window, std::function<void()> didExit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> mWindow;
    std::function<void()> mDidExit;
};
