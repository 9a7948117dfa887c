/*
 * Turns collection records into one flat menu list, in which a header entry is followed by the
 * collections of its type. Sections without collections leave no trace, and the two built-in
 * library names are swapped for localized text on the way.
 */
#include "app/library/KLCollectionMenuEntries.h"

#include "KLLibraryStrings.h"

#include "shared/database/KLDatabaseKeys.h"

namespace {

struct Section
{
    qint64 collectionType;
    qint32 headerTag;
    const char *titleKey;
};

// The order of the rows is the order of the sections in the menu.
constexpr Section kSections[] = {
    { kLibraryCollectionType, KLCollectionMenuEntries::kLibraryHeaderTag, "Library_Browser" },
    { kSmartCollectionType, KLCollectionMenuEntries::kSmartHeaderTag, "SmartCollections_Browser" },
    { kUserCollectionType, KLCollectionMenuEntries::kUserHeaderTag, "Collections_Browser" },
};

} // namespace

QList<KLCollectionMenuEntry> KLCollectionMenuEntries::build(const QList<QVariantMap> &collections,
                                                            const QStringList &displayedSmartCollections)
{
    QList<KLCollectionMenuEntry> entries;
    for (const Section &section : kSections) {
        QList<KLCollectionMenuEntry> items;
        for (const QVariantMap &info : collections) {
            const QString key = info.value(kCollectionKey).toString();
            if (info.value(kCollectionTypeKey).toLongLong() != section.collectionType)
                continue;
            // Smart collections need their key in the displayed list; the other types are listed
            // unconditionally.
            if (section.collectionType == kSmartCollectionType && !displayedSmartCollections.contains(key))
                continue;
            // Items carry tag 0 and their collection key, headers their section's tag and an empty
            // key.
            items.append({ 0, displayName(info.value(kCollectionNameKey).toString()), key });
        }
        if (items.isEmpty())
            continue;
        entries.append({ section.headerTag, libraryText(QString::fromLatin1(section.titleKey)), {} });
        entries.append(items);
    }
    return entries;
}

QString KLCollectionMenuEntries::displayName(const QString &collectionName)
{
    // The match is exact and on the name alone; other names pass through unchanged.
    if (collectionName == QLatin1String("All Images"))
        return libraryText(QStringLiteral("ImageCollection"));
    if (collectionName == QLatin1String("All Videos"))
        return libraryText(QStringLiteral("VideoCollection"));
    return collectionName;
}
