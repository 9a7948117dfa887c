#pragma once

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLHelperStatusMenuLink.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserPreferences.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace preferencestest {

// The helper's end of the link as the preferences see it: what was asked of it.
class HelperLinkRecorder : public KLHelperHotKeyLink, public KLHelperStatusMenuLink
{
public:
    bool showHotKeyAlert() override
    {
        ++alertRequests;
        return true;
    }
    void registerHotkeysInHelper() override
    {
        ++registrations;
        if (onRegister)
            onRegister();
    }
    void setHotkeyEditingMode(bool editing) override
    {
        editingModes.append(editing);
        if (!editing)
            registerHotkeysInHelper();
    }

    void activateStatusMenu() override { statusMenuRequests.append(true); }
    void removeStatusMenu() override { statusMenuRequests.append(false); }

    int alertRequests = 0;
    QList<bool> statusMenuRequests;
    int registrations = 0;
    QList<bool> editingModes;
    std::function<void()> onRegister;
};

class UsageEventRecorder : public KLAnalyticsSink
{
public:
    void postEvent(const QString &name, const QVariantMap &properties) override { events.append({ name, properties }); }
    QList<std::pair<QString, QVariantMap>> events;
};

// Registers the doubles for one test and takes them away after it.
struct RegisteredServices
{
    RegisteredServices()
    {
        KLAppServices::appServices().registerServiceObject(link, kCaptureProcessService);
        KLAppServices::appServices().registerAnalyticsService(usage, kAnalyticsService);
    }
    ~RegisteredServices()
    {
        KLAppServices::appServices().unregisterService(kCaptureProcessService);
        KLAppServices::appServices().unregisterAnalyticsService(usage, kAnalyticsService);
        KLAppServices::appServices().unregisterService(kPreferenceUISessionService);
    }
    std::shared_ptr<HelperLinkRecorder> link = std::make_shared<HelperLinkRecorder>();
    std::shared_ptr<UsageEventRecorder> usage = std::make_shared<UsageEventRecorder>();
};

// The factory hot keys in the settings.
inline void storeDefaultHotKeys()
{
    KLHotKeyTable(KLUserPreferences::fillDefaultHotKeysAndReturnDictionary()).store();
}

inline KLHotKeyRecord storedRecord(const QString &action)
{
    return KLHotKeyTable::stored().value_or(KLHotKeyTable()).record(action);
}

} // namespace preferencestest
