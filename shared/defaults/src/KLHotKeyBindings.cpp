#include "shared/defaults/KLHotKeyBindings.h"

QVariantMap KLHotKeyBindings::toVariant() const
{
    QVariantMap byAction;
    for (auto trigger = triggers.cbegin(); trigger != triggers.cend(); ++trigger)
        byAction.insert(trigger.key(), trigger.value());
    return { { kHeldByKey, heldBy }, { kTriggersKey, byAction }, { kProblemKey, problem } };
}

KLHotKeyBindings KLHotKeyBindings::fromVariant(const QVariantMap &map)
{
    KLHotKeyBindings bindings { map.value(kHeldByKey).toString(), {}, map.value(kProblemKey).toString() };
    const QVariantMap byAction = map.value(kTriggersKey).toMap();
    for (auto trigger = byAction.cbegin(); trigger != byAction.cend(); ++trigger)
        bindings.triggers.insert(trigger.key(), trigger.value().toString());
    return bindings;
}

KLHotKeyBindingsReport &KLHotKeyBindingsReport::shared()
{
    static KLHotKeyBindingsReport report;
    return report;
}

void KLHotKeyBindingsReport::setLatest(const KLHotKeyBindings &bindings)
{
    if (mLatest == bindings)
        return;
    mLatest = bindings;
    Q_EMIT changed();
}
