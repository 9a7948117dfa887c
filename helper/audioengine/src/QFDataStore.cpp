/*
 * Looks up property lists with the values of rendering units and reads them from the main bundle.
 * A name given by the caller wins over the unit's default, and a resource that cannot be read
 * comes back as an invalid QVariant.
 */
#include "helper/audioengine/QFDataStore.h"

#include "platform/foundation/Bundle.h"

#include <array>

namespace {

// The position is the unit's number less one, so entries may not be reordered.
const std::array<QString, QFDataStore::kRenderingUnits> kDefaultResources {
    QStringLiteral("Matsya.plist"),
    QStringLiteral("Kurma.plist"),
    QStringLiteral("Varaha.plist"),
    QStringLiteral("Reverb.plist"),
    QStringLiteral("DRC.plist"),
    QStringLiteral("Pitch.plist"),
    QStringLiteral("Ambience.plist"),
    QStringLiteral("Multiband.plist"),
    QStringLiteral("Reverb2.plist"),
    QStringLiteral("BandAdjustment.plist"),
    QStringLiteral("Limiter.plist"),
};

} // namespace

QFDataStore &QFDataStore::dataStore()
{
    static QFDataStore store;
    return store;
}

QString QFDataStore::defaultResourceName(int renderingUnit)
{
    // Units count from 1: unit 4 gives entry 3, Reverb.plist, while 0 gives an empty name.
    if (renderingUnit < 1 || renderingUnit > kRenderingUnits)
        return {};
    return kDefaultResources[size_t(renderingUnit - 1)];
}

QVariant QFDataStore::dataValuesforRenderingUnit(int renderingUnit, const QString &plistName) const
{
    return objectFromResourceName(plistName.isEmpty() ? defaultResourceName(renderingUnit) : plistName);
}

QVariant QFDataStore::objectFromResourceName(const QString &name) const
{
    return objectFromPath(name);
}

// The resource's name with or without its extension.
QVariant QFDataStore::objectFromPath(const QString &name) const
{
    QString base = name;
    // Six is the length of the extension, so "Limiter.plist" and "Limiter" both look up "Limiter".
    if (base.endsWith(QLatin1String(".plist")))
        base.chop(6);
    platform::Result<QVariant> table = platform::Bundle::mainBundle().propertyListResource(base);
    return table ? table.value() : QVariant();
}
