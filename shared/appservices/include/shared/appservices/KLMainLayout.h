#pragma once

#include "shared/appservices/KLService.h"

#include <QVariantMap>

#include <functional>

// What the rest of the program asks of the main window's layouts, registered
// under kMainLayoutService (the main window controller, or the tutorial while
// it runs). The helper registers none. Answers that need widgets are the
// interface's own (app/mainwindow's KLMainWindowLayoutHandler).
class KLMainLayout : public KLService
{
public:
    // The layouts the main window shows; 0 before the first switch.
    enum Layout : qint32 { kNoLayout = 0,
                           kOrganizerLayout = 1,
                           kEditLayout = 2,
                           kWebCaptureLayout = 3,
                           kCameraLayout = 4,
                           kPhoneLayout = 5 };

    // The layout shown; the library until the window has layouts of its own.
    virtual qint32 activeLayout() const { return kOrganizerLayout; }
    // The layout a capture layout returns to; 0 outside the capture layouts.
    virtual qint32 cachedLayout() const { return kNoLayout; }
    // Switches to the layout, or refreshes it when it is the active one (the
    // completion then does not run).
    virtual void changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion)
    {
        static_cast<void>(layout);
        static_cast<void>(info);
        static_cast<void>(completion);
    }
    // Before another layout is chosen: the information panel keeps its edits.
    virtual void willSwitchLayout() {}
    virtual void setEnabledToolbar(bool enabled) = 0;
    virtual void validateToolbar() = 0;
    // The main window has a sheet attached.
    virtual bool hasAttachedSheet() const = 0;
    // The user wants the information panel (the stored "IsInfoNeeded"); none
    // before the window has one.
    virtual bool isInfoShown() const { return false; }
    virtual void showInfo(bool show) { static_cast<void>(show); }
    // True while the tool side bar is slid out of view.
    virtual bool isPalletShown() const { return false; }
    // The editor is cropping its document; never before the editor crops.
    virtual bool isInCropMode() const { return false; }
    // The editor holds effects not yet applied.
    virtual bool isDirty() const { return false; }
    virtual bool isSelectionSupportedInActiveLayout() const { return false; }
};
