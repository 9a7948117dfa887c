#pragma once

#include "app/tutorial/KLWhatsNewFeatureController.h"

#include "shared/appservices/KLLaunchTriggerInterface.h"
#include "shared/ui/QFPageViewControllerDataSource.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QFPageViewController;
class QWidget;
namespace platform {
class Clock;
class View;
} // namespace platform

// The window of what changed in this version: its pages (the bundle's
// "KLWhatsNewFeatures" list) in a paged view, shown modally for the whole
// program. The launch shows it on the first launch after an update, 0.1 s
// after the launch trigger ran, and the Help menu's What's New at once; the
// build's switch keeps both off (the menu then has no item). Confirming the
// page or closing the window ends it; the completion runs once. Main thread
// only.
class KLWhatsNewController : public KLLaunchTriggerInterface,
                             public QFPageViewControllerDataSource,
                             public KLWhatsNewFeatureDelegate
{
public:
    using LaunchType = std::function<quint64()>;

    static constexpr std::chrono::milliseconds kLaunchDelay { 100 };

    // The build's switch, the program's launch type, the steady clock.
    KLWhatsNewController();
    KLWhatsNewController(bool featureOn, LaunchType launchType, platform::Clock &clock);
    ~KLWhatsNewController() override;

    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }
    // The Help menu's command: the window at once.
    void showWhatsNewWithCompletionCallback(Completion completion);

    QWidget *whatsNewWindow() const { return mWhatsNewWindow; }
    QFPageViewController *pageViewController() const { return mPageViewController.get(); }
    KLWhatsNewFeatureController *featureController() const
    {
        return mPageControllers.empty() ? nullptr : mPageControllers.back().get();
    }
    bool isAppInteractionDisabled() const { return mIsAppInteractionDisabled; }

    // --- QFPageViewControllerDataSource
    static qint32 pageCount() { return 1; }
    qint64 numberOfPages() override { return mFeaturePages.size(); }
    platform::View *activePage(qint64 index) override;
    bool shouldShowPageButtons() override { return pageCount() > 1; }
    double showPageButtonAtY() override { return 44.0; }
    double pageButtonsSpacing() override { return 18.0; }
    bool shouldShowPageNavigationControls() override { return false; }
    bool autoNavigationSupport() override { return false; }
    double autoNavigationDuration() override { return 8.0; }

    // --- KLWhatsNewFeatureDelegate
    void windowDidClose() override;

private:
    void showWhatsNewWindow();
    void loadCocoaWhatsNewModeUI();
    void windowWillClose();
    void klMarkCompletion();

    bool mFeatureOn;
    LaunchType mLaunchType;
    platform::Clock &mClock;
    QObject mLife;
    QPointer<QWidget> mWhatsNewWindow;
    std::unique_ptr<QFPageViewController> mPageViewController;
    // Every page's controller, each owning its page's view, in page order.
    std::vector<std::unique_ptr<KLWhatsNewFeatureController>> mPageControllers;
    QList<platform::View *> mFeaturePages;
    Completion mCompletion;
    bool mIsAppInteractionDisabled = false;
};
