#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The in-process pasteboard: typed lists that copy, cut and paste inside the
// program use (copied library documents, annotations, timeline objects).
//
// A declaration starts a new content of the general pasteboard
// (platform::Pasteboard): the lists of every earlier writer go, and so does
// what the system clipboard held, to which the same copy then adds its files
// (KLSystemClipboard). The lists hold live values, so they stay in this
// process; they count only while the pasteboard still holds the content they
// were declared with: a later copy here or in another program takes them
// away. A second store keeps single objects by type across declarations.
//
// One instance per process; main thread only.
class KLPasteboard
{
public:
    static KLPasteboard &pasteboard();

    KLPasteboard(const KLPasteboard &) = delete;
    KLPasteboard &operator=(const KLPasteboard &) = delete;

    // Removes every list, starts a new content and makes `types` the
    // declared ones. The owner is not kept.
    void declareTypes(const QStringList &types, const void *owner = nullptr);
    QStringList declaredTypes() const;
    bool isValidPasteboardType(const QString &type) const;
    // Stores a copy of the list under a declared type, replacing an earlier
    // one; under a type not declared, nothing.
    void setPropertyList(const QVariantList &list, const QString &type);
    // The list under a declared type; empty when none was stored, the type
    // is not declared or another copy has replaced the content.
    QVariantList propertyListForType(const QString &type) const;
    bool holdsPropertyListForType(const QString &type) const;
    // Removes every list; the declared types stay.
    void clearPasteboard();

    void addPasteBoardData(const QVariant &object, const QString &type) { mPasteBoardData.insert(type, object); }
    QVariant pasteBoardDataOfType(const QString &type) const { return mPasteBoardData.value(type); }
    void removePasteboardData(const QString &type) { mPasteBoardData.remove(type); }

private:
    KLPasteboard() = default;
    // Whether the general pasteboard still holds the declared content.
    bool holdsContent() const;

    QStringList mPasteboardTypes;
    QHash<QString, QVariantList> mCopiedData;
    QHash<QString, QVariant> mPasteBoardData;
    qint64 mChangeCount = -1;
};
