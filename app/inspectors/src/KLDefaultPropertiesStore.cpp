/*
 * Reads and saves default properties under key paths of a group and a section, with the user's
 * stored entry taking precedence over the factory one. A stored entry keeps colours as text in a
 * style map, beside a map of the keys that are colours and an optional version; callers get one
 * flat map with real colours. A read merges the two entries when their versions differ and then
 * converts the text, without writing the result back. A save converts the other way and replaces
 * the whole entry.
 */
#include "app/inspectors/KLDefaultPropertiesStore.h"

#include "shared/annotations/KLPropertyValues.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/Color.h"

namespace {

// The class name stored for every colour under "kTypeKeys"; readers use only
// the keys.
const QString kColorClassName = QStringLiteral("NSCalibratedRGBColor");

// The entry of a key path ("group.section") in a dictionary of groups.
QVariantMap entryAtKeyPath(const QVariantMap &groups, const QString &keyPath)
{
    // Splits at the last dot, so "a.b.c" means section "c" of group "a.b". A path without a dot
    // gives an empty map.
    const qsizetype dot = keyPath.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    return groups.value(keyPath.left(dot)).toMap().value(keyPath.mid(dot + 1)).toMap();
}

// Adds the keys of `from` that `into` lacks; true when one was added.
bool addMissingKeys(QVariantMap &into, const QVariantMap &from)
{
    bool added = false;
    for (auto entry = from.cbegin(); entry != from.cend(); ++entry) {
        if (!into.contains(entry.key())) {
            into.insert(entry.key(), entry.value());
            added = true;
        }
    }
    return added;
}

// The stored entry brought up to date with the factory entry of another
// version.
QVariantMap mergedWithFactory(QVariantMap stored, const QVariantMap &factory)
{
    // The versions are only compared for equality, not for which is newer. When either is missing
    // the stored entry is returned as it is.
    const QVariant storedVersion = stored.value(kVersionKey);
    const QVariant factoryVersion = factory.value(kVersionKey);
    if (!storedVersion.isValid() || !factoryVersion.isValid() || storedVersion == factoryVersion)
        return stored;
    // The user's values win and only gaps are filled: a stored width of 5 with factory width 3 and
    // opacity 1 becomes width 5, opacity 1. The version follows the factory's only when a style
    // key was added.
    QVariantMap style = stored.value(kStylePropertyKey).toMap();
    if (addMissingKeys(style, factory.value(kStylePropertyKey).toMap()))
        stored.insert(kVersionKey, factoryVersion);
    stored.insert(kStylePropertyKey, style);
    // The colour keys have to be merged as well, or a colour just taken from the factory style
    // would stay text in convertStringToColor.
    QVariantMap types = stored.value(kTypeKeysKey).toMap();
    if (addMissingKeys(types, factory.value(kTypeKeysKey).toMap()))
        stored.insert(kTypeKeysKey, types);
    return stored;
}

} // namespace

KLDefaultPropertiesStore::KLDefaultPropertiesStore() = default;

KLDefaultPropertiesStore::KLDefaultPropertiesStore(QVariantMap factoryDefaults)
    : mDefaultsDict(std::move(factoryDefaults)), mReadsResource(false)
{
}

void KLDefaultPropertiesStore::loadPropertyDefault() const
{
    // A dictionary given to the constructor is used as it is, even when empty. Otherwise the
    // resource is read on first need, and a read that leaves the dictionary empty is tried again
    // at the next call.
    if (!mReadsResource || !mDefaultsDict.isEmpty())
        return;
    const QString path = platform::Bundle::mainBundle().pathForResource(kDefaultPropertiesKey, QString());
    if (path.isEmpty())
        return;
    const platform::Result<QVariant> read = platform::PropertyList::readFile(path);
    if (read.ok())
        mDefaultsDict = read.value().toMap();
}

QVariantMap KLDefaultPropertiesStore::propertiesForKeyPath(const QString &keyPath) const
{
    const QVariantMap stored = entryAtKeyPath(KLUserDefaults::valueForKey(kDefaultPropertiesKey).toMap(), keyPath);
    loadPropertyDefault();
    const QVariantMap factory = entryAtKeyPath(mDefaultsDict, keyPath);
    if (stored.isEmpty())
        return convertStringToColor(factory);
    return convertStringToColor(mergedWithFactory(stored, factory));
}

void KLDefaultPropertiesStore::saveProperties(const QVariantMap &properties, const QString &keyPath)
{
    const qsizetype dot = keyPath.lastIndexOf(u'.');
    if (dot < 0)
        return;
    const QString group = keyPath.left(dot);
    // The whole dictionary is read, changed in one section and written back, so the other groups
    // and sections survive the save.
    QVariantMap groups = KLUserDefaults::valueForKey(kDefaultPropertiesKey).toMap();
    QVariantMap sections = groups.value(group).toMap();
    sections.insert(keyPath.mid(dot + 1), convertColorsToString(properties));
    groups.insert(group, sections);
    KLUserDefaults::setValue(groups, kDefaultPropertiesKey);
    KLUserDefaults::synchronize();
}

QVariantMap KLDefaultPropertiesStore::convertColorsToString(const QVariantMap &properties)
{
    // Starts as a full copy, in which only the colours are replaced by text. The types map records
    // their keys, since the text alone would not tell a colour from an ordinary string.
    QVariantMap style = properties;
    QVariantMap types;
    for (auto entry = properties.cbegin(); entry != properties.cend(); ++entry) {
        if (entry.value().userType() == qMetaTypeId<platform::Color>()) {
            style.insert(entry.key(), KLPropertyValues::colourText(entry.value().value<platform::Color>()));
            types.insert(entry.key(), kColorClassName);
        }
    }
    QVariantMap entry { { kStylePropertyKey, style } };
    if (!types.isEmpty())
        entry.insert(kTypeKeysKey, types);
    if (properties.contains(kVersionKey))
        entry.insert(kVersionKey, properties.value(kVersionKey));
    return entry;
}

QVariantMap KLDefaultPropertiesStore::convertStringToColor(const QVariantMap &entry)
{
    QVariantMap properties = entry.value(kStylePropertyKey).toMap();
    const QVariantMap types = entry.value(kTypeKeysKey).toMap();
    for (auto type = types.cbegin(); type != types.cend(); ++type) {
        // A colour key without a value in the style is skipped, so no colour is invented for it.
        if (properties.contains(type.key()))
            properties.insert(type.key(), KLPropertyValues::colourVariant(KLPropertyValues::colour(properties.value(type.key()))));
    }
    // The version beside the style is the one that counts: it overwrites a copy inside the style,
    // and when it is absent that copy is removed.
    if (entry.contains(kVersionKey))
        properties.insert(kVersionKey, entry.value(kVersionKey));
    else
        properties.remove(kVersionKey);
    return properties;
}
