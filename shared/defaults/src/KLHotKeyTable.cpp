#include "shared/defaults/KLHotKeyTable.h"

#include "shared/defaults/KLUserDefaults.h"

std::optional<KLHotKeyTable> KLHotKeyTable::stored()
{
    const QVariant value = KLUserDefaults::objectForKey(kHotKeysValuesKey);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return KLHotKeyTable(value.toMap());
}

void KLHotKeyTable::store() const
{
    KLUserDefaults::setObject(toVariant(), kHotKeysValuesKey);
    KLUserDefaults::synchronize();
}

KLHotKeyRecord KLHotKeyTable::record(const QString &action) const
{
    return KLHotKeyRecord::fromVariant(mRecords.value(action));
}

void KLHotKeyTable::setRecord(const QString &action, const KLHotKeyRecord &record)
{
    mRecords.insert(action, record.toVariant());
}

bool KLHotKeyTable::checkWhetherSameHotKeyExists(int keyCode, quint32 modifier, const QString &action) const
{
    for (auto it = mRecords.cbegin(); it != mRecords.cend(); ++it) {
        if (it.key() != action && KLHotKeyRecord::fromVariant(it.value()).hasCombination(keyCode, modifier))
            return true;
    }
    return false;
}
