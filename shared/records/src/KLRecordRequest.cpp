/*
 * Carries a recording request over as an id and optional information, the counterpart of the
 * capture request. KLRequestArguments checks the list, then the id must belong to a known record
 * kind.
 */
#include "shared/records/KLRecordRequest.h"

#include "KLRequestArguments.h"

#include "shared/records/KLRecordError.h"

namespace {

const QString kRecordingRequestRecord = QStringLiteral("A recording request");

} // namespace

std::optional<KLRecordKind> recordKindFromId(qint64 id)
{
    // A kind missing from this list can still be written by toPropertyList() but is refused on
    // reading, so a new enumerator has to be added here as well.
    for (const KLRecordKind kind : { KLRecordKind::WholeScreen, KLRecordKind::Area, KLRecordKind::Area10, KLRecordKind::Area11 }) {
        if (recordId(kind) == id)
            return kind;
    }
    return std::nullopt;
}

QVariantList KLRecordRequest::toPropertyList() const
{
    return KLRequestArguments { recordId(kind), recordingInfo }.toPropertyList();
}

platform::Result<KLRecordRequest> KLRecordRequest::fromPropertyList(const QVariant &arguments)
{
    const platform::Result<KLRequestArguments> read = KLRequestArguments::fromPropertyList(kRecordingRequestRecord, arguments);
    if (!read)
        return read.error();
    const std::optional<KLRecordKind> kind = recordKindFromId(read->id);
    if (!kind)
        return malformedRecordError(kRecordingRequestRecord, QStringLiteral("%1 is not the id of a record kind").arg(read->id));
    return KLRecordRequest { *kind, read->information };
}
