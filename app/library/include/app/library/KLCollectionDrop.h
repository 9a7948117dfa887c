#pragma once

#include <QString>
#include <QStringList>

class KLOrganizerHandler;

// Documents of the library dropped onto a collection: the source
// collection's key first, then the documents' keys, as the library's own
// drag carries them. A user collection takes them; the trash takes them out
// of the collection they came from (undoable); documents of the trash come
// back into a user collection, or into the library collection of their
// kind. Main thread.
class KLCollectionDrop
{
public:
    explicit KLCollectionDrop(KLOrganizerHandler &organizer) : mOrganizer(organizer) {}

    // The source's kind decides: a search counts as the collection it searches.
    static bool canDropOnto(qint64 targetType, qint64 sourceKind);
    bool canDrop(const QStringList &sourceAndDocuments, const QString &targetCollectionKey) const;
    // Whether the documents may go into a new user collection.
    bool canDropIntoNewCollection(const QStringList &sourceAndDocuments) const;
    // False when the target takes nothing.
    bool drop(const QStringList &sourceAndDocuments, const QString &targetCollectionKey);

private:
    qint64 sourceKind(const QString &sourceCollectionKey) const;

    KLOrganizerHandler &mOrganizer;
};
