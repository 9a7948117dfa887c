#include "shared/defaults/KLDefaultsStrings.h"

#include "platform/foundation/Bundle.h"

QString localizedDefaultsString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), kDefaultsStringTable);
}
