#include "shared/defaults/KLHotKeyLaunchChecks.h"

#include "shared/defaults/KLUserDefaults.h"

#include "shared/appservices/KLAppStatus.h"

namespace KLHotKeyLaunchChecks {

bool isFirstLaunchOfBuild()
{
    const quint64 type = KLAppStatus::appStatus().launchType();
    return type == KLLaunchType::Update || type == KLLaunchType::FreshInstallation;
}

void unsetIfUsedElsewhere(const QString &action, int keyCode, quint32 modifier)
{
    KLUserDefaults::setBool(true, kHotKeyAlteredKey);
    std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    if (!table)
        return;
    if (table->contains(action) && table->checkWhetherSameHotKeyExists(keyCode, modifier, action)) {
        KLHotKeyRecord record = table->record(action);
        record.unset();
        table->setRecord(action, record);
    }
    table->store();
}

} // namespace KLHotKeyLaunchChecks
