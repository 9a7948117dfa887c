#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class KLOrganizerHandler;

// What the browser needs of the organizer beyond its present interface, in
// one place so that it can move into the organizer as it stands:
// editing the rules of a search in place, and putting documents into a
// collection or into the trash by key.
class KLLibraryOrganizerAdapter
{
public:
    explicit KLLibraryOrganizerAdapter(KLOrganizerHandler &organizer) : mOrganizer(organizer) {}

    // New rules for an existing search or smart collection, fetched at its
    // next count; false when there is no such collection.
    bool editSmartCollectionRules(const QString &collectionKey, const QVariantMap &rules);
    // The documents join a user collection (those already in it stay as
    // they are); false when the key is no user collection.
    bool addDocumentsToCollection(const QStringList &documentKeys, const QString &collectionKey);
    // The documents go to the trash from the collection shown; undoable.
    void moveDocumentsToTrash(const QStringList &documentKeys, const QString &fromCollectionKey);

private:
    KLOrganizerHandler &mOrganizer;
};
