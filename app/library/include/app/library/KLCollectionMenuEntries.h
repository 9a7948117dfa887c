#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One line of the edit strip's collection pop-up: a section header (tag −1
// library collections, −2 smart collections, −3 user collections) or a
// collection of the section above it.
struct KLCollectionMenuEntry
{
    qint32 headerTag = 0; // 0 for a collection
    QString title;
    QString collectionKey;

    bool isHeader() const { return headerTag != 0; }
    bool operator==(const KLCollectionMenuEntry &) const = default;
};

// What the collection pop-up lists: the three sections in the order of the
// collections' display list, each under its header, empty sections left out.
// The trash and search results get no line; a smart collection shows only
// while it is one of the displayed smart collections.
class KLCollectionMenuEntries
{
public:
    KLCollectionMenuEntries() = delete;

    static constexpr qint32 kLibraryHeaderTag = -1;
    static constexpr qint32 kSmartHeaderTag = -2;
    static constexpr qint32 kUserHeaderTag = -3;

    // collections: information dictionaries in display order.
    static QList<KLCollectionMenuEntry> build(const QList<QVariantMap> &collections,
                                              const QStringList &displayedSmartCollections);
    // The built-in "All Images" and "All Videos" in the user's language,
    // other names as they are.
    static QString displayName(const QString &collectionName);
};
