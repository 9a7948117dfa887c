#include "shared/appservices/KLActionItemValidator.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include <mutex>

std::shared_ptr<KLActionItemValidator> KLActionItemValidator::actionItemValidator()
{
    static std::mutex creation;
    const std::lock_guard lock(creation);
    KLAppServices &services = KLAppServices::appServices();
    if (auto validator = services.serviceForKey<KLActionItemValidator>(kActionItemValidatorService))
        return validator;
    auto validator = std::make_shared<KLActionItemValidator>();
    services.registerServiceObject(validator, kActionItemValidatorService);
    return validator;
}

KLActionItemValidator::KLActionItemValidator()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const auto update = [this](const platform::Notification &) { didUpdateActionItemValidationParameter(); };
    mTutorialObserver = center.addObserver(kTutorialModeChangeNotification, update);
    mModalEndObserver = center.addObserver(kModalStatusEndNotification, update);
    mSheetEndObserver = center.addObserver(kWindowDidEndSheetNotification, update);
}

KLActionItemValidator::~KLActionItemValidator() = default;

bool KLActionItemValidator::shouldValidateActionItems() const
{
    const KLAppStatus &status = KLAppStatus::appStatus();
    if (!status.isAppLaunchStageComplete())
        return false;
    if (mMenuEnabledQuery && !mMenuEnabledQuery())
        return false;
    if (status.tutorialMode())
        return false;
    const auto other = KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService);
    if (other && other->tutorialMode())
        return false;
    return !status.modalStatus() && !status.modalSheet();
}

void KLActionItemValidator::didUpdateActionItemValidationParameter()
{
    if (shouldValidateActionItems())
        platform::NotificationCenter::defaultCenter().post(kActionItemValidateONNotification);
}
