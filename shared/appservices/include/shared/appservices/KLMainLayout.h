#pragma once

#include "shared/appservices/KLService.h"

// What the shell asks of the main window controller, registered under
// kMainLayoutService. The helper registers none.
class KLMainLayout : public KLService
{
public:
    // The layouts the main window shows.
    enum Layout : qint32 { kOrganizerLayout = 1, kEditLayout = 2, kWebCaptureLayout = 3, kCameraLayout = 4,
        kPhoneLayout = 5 };

    // The layout shown; the library until the window has layouts of its own.
    virtual qint32 activeLayout() const { return kOrganizerLayout; }
    virtual void setEnabledToolbar(bool enabled) = 0;
    virtual void validateToolbar() = 0;
    // The main window has a sheet attached.
    virtual bool hasAttachedSheet() const = 0;
    // The main window shows its information view now (the view its
    // "Show Information View" menu item shows); none before the window has one.
    virtual bool isInfoShown() const { return false; }
    // The editor is cropping its document; never before the editor crops.
    virtual bool isInCropMode() const { return false; }
};
