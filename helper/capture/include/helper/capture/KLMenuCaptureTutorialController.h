#pragma once

#include "shared/ui/QFPageViewControllerDataSource.h"

#include "platform/foundation/Clock.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class KLCaptureController;
class KLMenuCaptureTutorialPage;
class QFPageViewController;

// The tutorial of the menu capture, shown the first times it starts: the
// displays darkened by the capture overlays and, on the main display, three
// pages that follow each other every 3 seconds (open a menu; press the menu
// capture's hot key; capture or cancel) until "Got it" ends it. Stopping
// removes the darkening and calls the completion handler, exactly once,
// also when the darkening had already gone. Main thread only.
class KLMenuCaptureTutorialController : public QFPageViewControllerDataSource
{
public:
    inline static const QString kPageImageFormat = QStringLiteral("Menu_Capture%1");
    inline static const QColor kDarkeningColor = QColor::fromRgbF(34.0 / 255.0, 34.0 / 255.0, 34.0 / 255.0, 0.97);

    explicit KLMenuCaptureTutorialController(KLCaptureController &controller,
                                             platform::Clock &clock = platform::Clock::steady());
    ~KLMenuCaptureTutorialController() override;

    void setCompletionHandler(std::function<void()> handler) { mCompletionHandler = std::move(handler); }
    void startMenuCaptureTutorial();
    void stopMenuCaptureTutorial();
    void setBlackOutScreens();
    void removeBlackoutScreens();

    QFPageViewController *pageViewController() const { return mPageViewController.get(); }
    KLMenuCaptureTutorialPage *page() const;
    // The text of a page: the menu capture's hot key on the second.
    static QString pageText(qint64 index);

    // QFPageViewControllerDataSource
    qint64 numberOfPages() override { return 3; }
    platform::View *activePage(qint64 index) override;
    bool autoNavigationSupport() override { return true; }
    double autoNavigationDuration() override { return 3.0; }

private:
    bool overlaysAreVisible() const;

    KLCaptureController &mController;
    platform::Clock &mClock;
    std::unique_ptr<QFPageViewController> mPageViewController;
    // Lives in the main display's overlay while the tutorial shows, and goes
    // with it should the overlays go first.
    QPointer<KLMenuCaptureTutorialPage> mPage;
    std::function<void()> mCompletionHandler;
};
