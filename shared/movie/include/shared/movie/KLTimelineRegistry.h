#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>

// The stored timeline objects of a project: one ordered list per type code,
// made when the first object of the type is stored and kept when it becomes
// empty. Attached objects are not stored here but in their parents.
class KLTimelineRegistry
{
public:
    using Object = std::shared_ptr<KLTimelineObject>;

    // The type codes that have a list, lowest first.
    QList<quint64> types() const;
    bool hasList(quint64 type) const { return mLists.count(type) != 0; }
    // The list of the type; empty without one.
    KLTimelineObjectList list(quint64 type) const;
    bool contains(quint64 type, const Object &object) const;
    // The primary objects of the list that carry the identifier, in its
    // order, from an index made again at the first question after the list
    // changed (other than by appending) or any stored identifier changed.
    KLTimelineObjectList listWithIdentifier(quint64 type, const QString &identifier) const;

    void append(quint64 type, const Object &object);
    // 0 ≤ index ≤ the list's length; false, nothing changed, otherwise.
    bool insert(quint64 type, qsizetype index, const Object &object);
    // Takes every occurrence out; whether there was one.
    bool remove(quint64 type, const Object &object);
    // Listed once, last.
    void moveToEnd(quint64 type, const Object &object);
    void setList(quint64 type, const KLTimelineObjectList &objects);
    void clear();

private:
    std::map<quint64, KLTimelineObjectList> mLists;
    struct Index
    {
        quint64 identifierChanges = 0;
        QHash<QString, KLTimelineObjectList> objects;
    };
    mutable std::map<quint64, Index> mIndexes;
};
