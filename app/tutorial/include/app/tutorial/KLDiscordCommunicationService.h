#pragma once

#include "app/tutorial/KLDimmingView.h"

#include "shared/appservices/KLLaunchTriggerInterface.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Responder.h"

#include <QPointer>

#include <functional>

// The invitation to the community, offered once in an installation's life
// at the end of the launch: a small dark prompt centred over the dimmed main
// window, with Join (the invitation opens in the browser, the window's own
// join button goes) and Skip for now (the button stays); Escape skips. The
// launch waits while it is open. Nothing is offered while the feature is off
// (it is, by the build's switch), once it has been offered, or when there is
// no main window to put it on; a busy or modal moment (a capture, a
// recording, a publish, a dialog) leaves it for the next launch.
class KLDiscordCommunicationService : public KLLaunchTriggerInterface, public platform::Responder
{
public:
    using MainWindow = std::function<QWidget *()>;

    // The build's switch and the main layout's window.
    KLDiscordCommunicationService();
    KLDiscordCommunicationService(bool featureOn, MainWindow mainWindow);
    ~KLDiscordCommunicationService() override;

    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return false; }

    // The prompt while it is open (a child of the dim), else null.
    QWidget *window() const { return mWindow; }
    KLDimmingView *backgroundView() const { return mBackgroundView; }
    platform::Button *joinButton() const { return mJoinButton; }
    platform::Button *skipButton() const { return mSkipButton; }

private:
    bool showJoinPrompt();
    void prepareUI();
    void centrePrompt();
    void joinDiscord();
    void skipAction();
    void closePrompt();

    bool mFeatureOn;
    MainWindow mMainWindow;
    QPointer<KLDimmingView> mBackgroundView;
    QPointer<QWidget> mWindow;
    QPointer<platform::Label> mInviteLabel;
    QPointer<platform::Label> mCommunityLabel;
    QPointer<platform::Label> mInstructionLabel;
    QPointer<platform::Button> mJoinButton;
    QPointer<platform::Button> mSkipButton;
    Completion mCompletion;
};
