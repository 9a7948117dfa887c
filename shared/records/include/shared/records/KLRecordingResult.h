#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantMap>

// A finished screen recording as the helper hands it to the main application
// ("recordingDidEndWithInfo:", also queued while the main application is
// away). Its property-list form is a dictionary:
//   "RecordDocumentPath"             string, the document folder the movie was
//                                    written into; never empty
//   "savedInTempLocation"            boolean, the folder still lies in the
//                                    temporary recording folder; false when absent
//   "RecordCompletionInterruptState" present (true) when the recording of the
//                                    computer's sound was interrupted
struct KLRecordingResult
{
    inline static const QString kRecordDocumentPathKey = QStringLiteral("RecordDocumentPath");
    inline static const QString kSavedInTempLocationKey = QStringLiteral("savedInTempLocation");
    inline static const QString kCompletionInterruptStateKey = QStringLiteral("RecordCompletionInterruptState");

    QString recordDocumentPath;
    bool savedInTempLocation = false;
    bool completionInterrupted = false;

    QVariantMap toPropertyList() const;
    // Refuses a value that is not a dictionary, a missing or empty document
    // path, and a temporary-location flag that is not a boolean.
    static platform::Result<KLRecordingResult> fromPropertyList(const QVariant &dictionary);

    bool operator==(const KLRecordingResult &) const = default;
};
