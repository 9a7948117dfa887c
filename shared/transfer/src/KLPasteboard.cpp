/*
 * Ties the in-process lists to the general pasteboard by its change count. declareTypes() records
 * the count, and the readers and setPropertyList() compare it through holdsContent(), so outdated
 * lists are ignored without being told of a later copy.
 */
#include "shared/transfer/KLPasteboard.h"

#include "platform/pasteboard/Pasteboard.h"

KLPasteboard &KLPasteboard::pasteboard()
{
    static KLPasteboard pasteboard;
    return pasteboard;
}

bool KLPasteboard::holdsContent() const
{
    // A negative count means that nothing has been declared yet.
    return mChangeCount >= 0 && platform::Pasteboard::generalPasteboard().changeCount() == mChangeCount;
}

void KLPasteboard::declareTypes(const QStringList &types, const void *)
{
    clearPasteboard();
    platform::Pasteboard &general = platform::Pasteboard::generalPasteboard();
    mChangeCount = general.clearContents();
    mPasteboardTypes = types;
    // Each own type named on the general pasteboard too, so that its types
    // tell what a paste would find.
    for (const QString &type : types) {
        // The data is empty because the type's name is the message; the list itself stays in
        // mCopiedData.
        if (platform::Pasteboard::isOwnType(type))
            general.setData(QByteArray(), type);
    }
}

QStringList KLPasteboard::declaredTypes() const
{
    return holdsContent() ? mPasteboardTypes : QStringList();
}

bool KLPasteboard::isValidPasteboardType(const QString &type) const
{
    return declaredTypes().contains(type);
}

void KLPasteboard::setPropertyList(const QVariantList &list, const QString &type)
{
    if (isValidPasteboardType(type))
        mCopiedData.insert(type, list);
}

QVariantList KLPasteboard::propertyListForType(const QString &type) const
{
    return isValidPasteboardType(type) ? mCopiedData.value(type) : QVariantList();
}

bool KLPasteboard::holdsPropertyListForType(const QString &type) const
{
    // Tells a stored empty list from none, which propertyListForType() cannot.
    return isValidPasteboardType(type) && mCopiedData.contains(type);
}

void KLPasteboard::clearPasteboard()
{
    // The objects in mPasteBoardData stay, as they outlive declarations.
    mCopiedData.clear();
}
