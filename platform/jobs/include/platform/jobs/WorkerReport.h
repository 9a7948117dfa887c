#pragma once

#include "platform/foundation/Error.h"

#include <QJsonObject>

namespace platform {

inline const QString kWorkerReportErrorDomain = QStringLiteral("pixmosa.platform.WorkerReport");

enum WorkerReportErrorCode : qint64 {
    kWorkerReportMalformed = 1, // a message that is no report a worker sends
};

// What a worker process tells its job, one report a frame: how far it is,
// then exactly one of finished, failed (with the error) or cancelled. As a
// message object:
//   "report"    "progress", "finished", "failed" or "cancelled"
//   "fraction"  number from 0 to 1 (progress)
//   "text"      string, a line a user can read (progress)
//   "domain", "code", "description", "reason"   the error (failed)
struct WorkerReport
{
    enum class Kind {
        Progress,
        Finished,
        Failed,
        Cancelled,
    };

    Kind kind = Kind::Progress;
    double fraction = 0;
    QString text;
    Error error;

    static WorkerReport progress(double fraction, const QString &text);
    static WorkerReport finished();
    static WorkerReport failed(const Error &error);
    static WorkerReport cancelled();

    bool isFinal() const { return kind != Kind::Progress; }

    QJsonObject toMessage() const;
    // Refuses anything but a report of the form above: an unknown kind, a
    // fraction outside 0…1, a failure without its error.
    static Result<WorkerReport> fromMessage(const QJsonObject &message);
};

// What a job tells its worker: only to stop ({"request": "cancel"}).
QJsonObject workerCancelRequest();
bool isWorkerCancelRequest(const QJsonObject &message);

} // namespace platform
