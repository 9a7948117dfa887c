/*
 * Writes the outcome of a recording as a dictionary and reads it back. The document path is
 * required and must not be empty, the temporary location flag is optional but must be a boolean,
 * and the interrupted flag is told by the presence of its key.
 */
#include "shared/records/KLRecordingResult.h"

#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

namespace {

using Kind = platform::PropertyList::Kind;

const QString kRecordingResultRecord = QStringLiteral("A recording result");

} // namespace

QVariantMap KLRecordingResult::toPropertyList() const
{
    QVariantMap map { { kRecordDocumentPathKey, recordDocumentPath }, { kSavedInTempLocationKey, savedInTempLocation } };
    // Left out when false, because the reader takes the mere presence of this key for true.
    if (completionInterrupted)
        map.insert(kCompletionInterruptStateKey, true);
    return map;
}

platform::Result<KLRecordingResult> KLRecordingResult::fromPropertyList(const QVariant &dictionary)
{
    using platform::PropertyList;
    if (PropertyList::kindOf(dictionary) != Kind::Dictionary)
        return malformedRecordError(kRecordingResultRecord, QStringLiteral("it is not a dictionary"));
    const QVariantMap map = dictionary.toMap();
    const QVariant path = map.value(kRecordDocumentPathKey);
    // One test covers an absent path, a value of another kind and an empty string.
    if (PropertyList::kindOf(path) != Kind::String || path.toString().isEmpty())
        return malformedRecordError(kRecordingResultRecord, QStringLiteral("\"%1\" is not a path").arg(kRecordDocumentPathKey));
    KLRecordingResult result;
    result.recordDocumentPath = path.toString();
    // Without the key the flag keeps the default of the member.
    if (const auto temporary = map.constFind(kSavedInTempLocationKey); temporary != map.constEnd()) {
        if (PropertyList::kindOf(*temporary) != Kind::Boolean)
            return malformedRecordError(kRecordingResultRecord, QStringLiteral("\"%1\" is not a boolean").arg(kSavedInTempLocationKey));
        result.savedInTempLocation = temporary->toBool();
    }
    // The value under the key is not looked at: even a stored false would read as interrupted.
    result.completionInterrupted = map.contains(kCompletionInterruptStateKey);
    return result;
}
