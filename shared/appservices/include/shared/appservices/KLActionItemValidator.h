#pragma once

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLService.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <functional>
#include <memory>

// Posted (no sender) when user actions become allowed again.
inline const QString kActionItemValidateONNotification = QStringLiteral("KLActionItemValidateONNotification");
// Posted when a sheet of one of the program's windows has ended (KLSheet).
inline const QString kWindowDidEndSheetNotification = QStringLiteral("KLWindowDidEndSheetNotification");

// The one gate every menu, toolbar and key validation asks first: may user
// actions be offered now? Only once the launch has completed, while menus are
// on, while neither program runs a tutorial and while neither shows a modal
// window or a sheet. The answer is worked out afresh on every call.
//
// When the tutorial mode changes, a modal session ends or a sheet ends, it
// posts kActionItemValidateONNotification if actions are allowed then.
//
// One per program, registered under kActionItemValidatorService. Main thread
// only.
class KLActionItemValidator : public KLService
{
public:
    // Whether the application's menus are switched on; the main application's
    // application class installs it. Without one (the helper) they count as on.
    using MenuEnabledQuery = std::function<bool()>;

    // The registered validator; made and registered when there is none.
    static std::shared_ptr<KLActionItemValidator> actionItemValidator();

    KLActionItemValidator();
    ~KLActionItemValidator() override;

    bool shouldValidateActionItems() const;
    // Posts kActionItemValidateONNotification when actions are allowed now.
    void didUpdateActionItemValidationParameter();

    void setMenuEnabledQuery(MenuEnabledQuery query) { mMenuEnabledQuery = std::move(query); }

private:
    MenuEnabledQuery mMenuEnabledQuery;
    platform::ObserverToken mTutorialObserver;
    platform::ObserverToken mModalEndObserver;
    platform::ObserverToken mSheetEndObserver;
};
