#pragma once

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLService.h"
#include "shared/appservices/KLServiceKeys.h"

// What the hot-key launch checks ask of the main application's end of the
// helper link, which is registered under "CaptureProcessService".
class KLHelperHotKeyLink : public KLService
{
public:
    // The link registered now; null before the helper link exists.
    static std::shared_ptr<KLHelperHotKeyLink> registered()
    {
        return KLAppServices::appServices().serviceForKey<KLHelperHotKeyLink>(kCaptureProcessService);
    }

    // Asks the helper to show its hot-key alert; the helper answers later, and
    // the link then calls didCompleteHotKeyAlert() of the object registered
    // under "HotKeyAlertService". False when the request cannot reach the helper
    // (the link is not valid), so no answer will come.
    virtual bool showHotKeyAlert() = 0;
    // Has the helper register the hot keys of the stored table; nothing happens
    // when the link is not valid.
    virtual void registerHotkeysInHelper() = 0;
    // Puts the helper into hot-key editing mode or takes it out: while on, the
    // helper acts on none of its hot keys and hands the key presses it catches
    // to the main application; switching it off also has the helper register
    // the stored hot keys again. Nothing happens when the link is not valid.
    virtual void setHotkeyEditingMode(bool editing) = 0;
};
