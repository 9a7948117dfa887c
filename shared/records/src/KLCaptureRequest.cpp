#include "shared/records/KLCaptureRequest.h"

#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

#include <limits>

namespace {

const QString kRecord = QStringLiteral("A capture request");

} // namespace

QVariantList KLCaptureRequest::toPropertyList() const
{
    return { qint64(captureId), captureInfo ? QVariant(*captureInfo) : QVariant() };
}

platform::Result<KLCaptureRequest> KLCaptureRequest::fromPropertyList(const QVariant &arguments)
{
    using Kind = platform::PropertyList::Kind;
    if (platform::PropertyList::kindOf(arguments) != Kind::Array)
        return malformedRecordError(kRecord, QStringLiteral("it is not an argument list"));
    const QVariantList list = arguments.toList();
    if (list.size() != 2)
        return malformedRecordError(kRecord, QStringLiteral("it has %1 arguments, not 2").arg(list.size()));
    const std::optional<qint64> id = platform::PropertyList::signedInteger(list.at(0));
    if (!id || *id < std::numeric_limits<qint32>::min() || *id > std::numeric_limits<qint32>::max())
        return malformedRecordError(kRecord, QStringLiteral("the capture id is not a 32-bit integer"));
    KLCaptureRequest request;
    request.captureId = qint32(*id);
    switch (platform::PropertyList::kindOf(list.at(1))) {
    case Kind::None:
        break;
    case Kind::Dictionary:
        request.captureInfo = list.at(1).toMap();
        break;
    default:
        return malformedRecordError(kRecord, QStringLiteral("the capture information is not a dictionary"));
    }
    return request;
}
