#pragma once

#include "app/mainwindow/KLCaptureLayoutContent.h"

#include "platform/foundation/Clock.h"

#include <QVariantMap>

#include <functional>

class KLBrowserViewControllerDelegate;
class KLCaptureTray;
class KLMainWindowAreas;
class KLMainWindowControllerDelegate;
class KLMainWindowParts;
class KLMainWindowSelection;
class KLMainWindowSideBars;
class QWidget;

// The main window's switches between its layouts: every switch goes through
// switchTo() (the delegate hears of it first, the ordinary top bar comes
// back, the layout's own switch runs, and the delegate hears again 0.4 s
// later); each layout's switch makes the parts it shows, tears down those
// of the layout it leaves and moves the areas. A capture layout remembers
// the layout it was entered from and returns there when its session ends
// (the organizer when it remembers none): the capture contents tell it so,
// as their delegate.
class KLMainWindowLayoutSwitcher : public KLWebCaptureActionHandlerDelegate, public KLExternalDeviceControllerDelegate
{
public:
    // Who the parts made here report to and the notices posted here come from.
    struct Listeners
    {
        KLBrowserViewControllerDelegate *browser = nullptr;
        const void *sender = nullptr;
    };

    KLMainWindowLayoutSwitcher(KLMainWindowAreas &areas, KLMainWindowParts &parts, KLMainWindowSideBars &sideBars,
                               KLCaptureTray &tray, KLMainWindowSelection &selection, platform::Clock &clock,
                               const Listeners &listeners);

    // The window's first layout, the organizer, with the stored zoom and
    // tool side.
    void start();
    KLMainWindowControllerDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLMainWindowControllerDelegate *delegate) { mDelegate = delegate; }

    // Switches to the layout, or refreshes the active one with the info.
    void changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion);
    void switchTo(qint32 layout, const QVariantMap &info, std::function<void()> completion);
    // Leaves a capture layout for the layout it was entered from.
    void returnFromCaptureLayout();
    // The camera or phone layout's session ended: back to the layout it was entered from.
    void didEndSession() override { returnFromCaptureLayout(); }
    // The web capture ended: the same, its count of captures reset.
    void didEndWebCaptureSession() override;

    void didLoadLibrary();
    bool isLibraryLoaded() const { return mLibraryLoaded; }

    // The View menu: the edit layout with a collapsed tray and the palette
    // in view or out of it; the tray toggled; the browser alone.
    void arrangeEditLayout(bool showPalette);
    void showHideCaptureTray();
    void showOnlyBrowser();
    // The organizer's browser in the working area; the active collection
    // loads into it (after the browser has risen when animated).
    void showThumbnailBrowserAnimated(bool animated, std::function<void()> completion);

    // The organizer's zoom to keep for the next start.
    double zoomFactorToKeep() const;
    // The stored zoom goes to the browser the first time the window comes forward.
    void applyStoredZoomOnce();

private:
    void completeSwitch(const std::function<void()> &completion);
    void updateLayoutWithInfo(const QVariantMap &info);
    void switchToToolBar();
    void keepOrganizerZoom();
    void ensureBrowser();
    void prepareAreasForLayout(qint32 layout);
    void exitWebCaptureMode();
    void exitExternalDeviceSessionMode();
    void exitEditMode();
    void exitAppContentMode();

    // The edit layout.
    void switchToEditLayout(std::function<void()> completion);
    void finishEditLayoutSwitch(const std::function<void()> &completion);
    void activateFirstSelectedDocument();

    // The organizer.
    void switchToOrganizerLayout(std::function<void()> completion);
    void addLibraryViewAnimated(bool animated, std::function<void()> completion);
    void finishOrganizerLayoutSwitch(const std::function<void()> &completion);

    // The capture layouts.
    void switchToWebCaptureLayout(const QVariantMap &info, std::function<void()> completion);
    void showWebCaptureTopView();
    void switchToDeviceLayout(qint32 layout, int deviceType, std::function<void()> completion);
    void enterCaptureLayout(qint32 layout);

    KLMainWindowAreas &mAreas;
    KLMainWindowParts &mParts;
    KLMainWindowSideBars &mSideBars;
    KLCaptureTray &mTray;
    KLMainWindowSelection &mSelection;
    platform::Clock &mClock;
    Listeners mListeners;
    KLMainWindowControllerDelegate *mDelegate = nullptr;

    double mZoomFactor = 0.3;
    bool mStoredZoomApplied = false;
    bool mLibraryLoaded = false;
    // The View menu asked for the edit layout with a collapsed tray.
    bool mViewMenu = false;
    // Where the organizer's browser rises from: the working area's first height.
    double mBrowserRiseTop = 0;
};
