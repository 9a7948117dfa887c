#include "shared/defaults/KLRecordingSettingsSchema.h"

#include "shared/defaults/KLUserDefaults.h"

#include <algorithm>

namespace recordingsettings {

qint64 IntegerSetting::read() const
{
    const QVariant stored = KLUserDefaults::objectForKey(key);
    if (!stored.isValid())
        return defaultValue;
    return std::clamp(stored.toLongLong(), minimum, maximum);
}

void IntegerSetting::write(qint64 value) const
{
    KLUserDefaults::setInteger(std::clamp(value, minimum, maximum), key);
}

bool BooleanSetting::read() const
{
    const QVariant stored = KLUserDefaults::objectForKey(key);
    return stored.isValid() ? stored.toBool() : defaultValue;
}

void BooleanSetting::write(bool value) const
{
    KLUserDefaults::setBool(value, key);
}

} // namespace recordingsettings
