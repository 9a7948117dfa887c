/*
 * Builds the error the record readers return for malformed input.
 */
#include "shared/records/KLRecordError.h"

platform::Error malformedRecordError(const QString &record, const QString &problem)
{
    // Both texts go in with one arg() call, so a "%2" inside record stays as it is.
    return platform::Error::make(
        kRecordErrorDomain, kRecordMalformed, QStringLiteral("%1 is malformed: %2.").arg(record, problem));
}
