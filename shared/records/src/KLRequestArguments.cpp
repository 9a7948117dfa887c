/*
 * Writes and reads the two-entry list that capture and recording requests share. It checks the
 * shape alone and leaves the meaning of the id to the caller, whose record name goes into the
 * errors.
 */
#include "KLRequestArguments.h"

#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

QVariantList KLRequestArguments::toPropertyList() const
{
    // The second entry is present even without information, as a null value, because the reader
    // insists on two entries.
    return { id, information ? QVariant(*information) : QVariant() };
}

platform::Result<KLRequestArguments> KLRequestArguments::fromPropertyList(const QString &record, const QVariant &arguments)
{
    using Kind = platform::PropertyList::Kind;
    if (platform::PropertyList::kindOf(arguments) != Kind::Array)
        return malformedRecordError(record, QStringLiteral("it is not an argument list"));
    const QVariantList list = arguments.toList();
    // Checked before the entries are read, so at(0) and at(1) below stay within the list.
    if (list.size() != 2)
        return malformedRecordError(record, QStringLiteral("it has %1 arguments, not 2").arg(list.size()));
    const std::optional<qint64> id = platform::PropertyList::signedInteger(list.at(0));
    if (!id)
        return malformedRecordError(record, QStringLiteral("the id is not an integer"));
    KLRequestArguments read { *id, std::nullopt };
    switch (platform::PropertyList::kindOf(list.at(1))) {
    // Null means no information and leaves the optional unset; an empty dictionary sets it to an
    // empty map.
    case Kind::None:
        break;
    case Kind::Dictionary:
        read.information = list.at(1).toMap();
        break;
    default:
        return malformedRecordError(record, QStringLiteral("the information is not a dictionary"));
    }
    return read;
}
