#pragma once

#include "platform/foundation/Error.h"

// The error of a record read from a property list that does not have the
// record's form.
inline const QString kRecordErrorDomain = QStringLiteral("pixmosa.shared.records");

enum KLRecordErrorCode : qint64 {
    kRecordMalformed = 1,
};

// "A capture result is malformed: entry 2 is not a dictionary."
platform::Error malformedRecordError(const QString &record, const QString &problem);
