/*
 * Carries a capture request over as the two-entry list of KLRequestArguments, an id and optional
 * information. That struct checks the shape of the list; what is left here is to match the id with
 * a known capture kind, so an unknown id is refused before a request exists.
 */
#include "shared/records/KLCaptureRequest.h"

#include "KLRequestArguments.h"

#include "shared/records/KLRecordError.h"

namespace {

const QString kCaptureRequestRecord = QStringLiteral("A capture request");

} // namespace

QVariantList KLCaptureRequest::toPropertyList() const
{
    return KLRequestArguments { captureId(kind), captureInfo }.toPropertyList();
}

platform::Result<KLCaptureRequest> KLCaptureRequest::fromPropertyList(const QVariant &arguments)
{
    const platform::Result<KLRequestArguments> read = KLRequestArguments::fromPropertyList(kCaptureRequestRecord, arguments);
    if (!read)
        return read.error();
    const std::optional<KLCaptureKind> kind = captureKindFromId(read->id);
    if (!kind)
        return malformedRecordError(kCaptureRequestRecord, QStringLiteral("%1 is not the id of a capture kind").arg(read->id));
    return KLCaptureRequest { *kind, read->information };
}
