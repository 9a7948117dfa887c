#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/View.h"

#include <QColor>
#include <functional>

// "MainWindowDidHideNotification": the main window closed, or a capture or
// recording began.
inline const QString kMainWindowDidHideNotification = QStringLiteral("MainWindowDidHideNotification");

// The pop-up window of a stack of choices. It resigns (tells its owner, who
// closes it) when it stops being the active pop-up, when the main window
// hides and when the user clicks its background.
class StackWindow : public platform::View
{
    Q_OBJECT
public:
    explicit StackWindow(QWidget *parent = nullptr);

    // Called when the window should go away.
    void setResignHandler(std::function<void()> handler) { mResignHandler = std::move(handler); }
    void resignKey();

    void mouseDown(const platform::Event &event) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    std::function<void()> mResignHandler;
    platform::ObserverToken mMainWindowHidden;
};
