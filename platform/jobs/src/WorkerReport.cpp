/*
 * Turns worker reports into JSON messages and back, and makes and recognises the cancel request.
 * toMessage() writes the kind under "report", with the fraction and text of a progress or the
 * error's fields of a failure beside it; fromMessage() checks these and answers an error when the
 * kind, the fraction or the failure's error does not hold. Both directions share the keys and the
 * name table, so changing a string changes what is written and what is understood together.
 */
#include "platform/jobs/WorkerReport.h"

#include <QJsonValue>
#include <array>
#include <optional>
#include <utility>

namespace platform {

namespace {
const QString kReportKey = QStringLiteral("report");
const QString kFractionKey = QStringLiteral("fraction");
const QString kTextKey = QStringLiteral("text");
const QString kDomainKey = QStringLiteral("domain");
const QString kCodeKey = QStringLiteral("code");
const QString kDescriptionKey = QStringLiteral("description");
const QString kReasonKey = QStringLiteral("reason");
const QString kRequestKey = QStringLiteral("request");
const QString kCancelRequest = QStringLiteral("cancel");

// A new kind needs its entry here and a larger array size. Without an entry it would be sent with
// an empty name, which fromMessage() refuses.
const std::array<std::pair<WorkerReport::Kind, const char *>, 4> kKindNames = { {
    { WorkerReport::Kind::Progress, "progress" },
    { WorkerReport::Kind::Finished, "finished" },
    { WorkerReport::Kind::Failed, "failed" },
    { WorkerReport::Kind::Cancelled, "cancelled" },
} };

QString kindName(WorkerReport::Kind kind)
{
    for (const auto &[each, name] : kKindNames) {
        if (each == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<WorkerReport::Kind> kindNamed(const QString &name)
{
    for (const auto &[kind, each] : kKindNames) {
        if (name == QLatin1String(each))
            return kind;
    }
    return std::nullopt;
}

Error malformed(const QString &what)
{
    return Error::make(kWorkerReportErrorDomain, kWorkerReportMalformed,
                       QStringLiteral("The worker sent a malformed report: %1.").arg(what));
}

QJsonObject errorMessage(const Error &error)
{
    QJsonObject message;
    message[kDomainKey] = error.domain();
    // JSON numbers are read back as doubles, which hold whole numbers exactly up to 2^53.
    message[kCodeKey] = double(error.code());
    message[kDescriptionKey] = error.localizedDescription();
    const QString reason = error.userInfo().value(kLocalizedFailureReasonKey).toString();
    // Of the error's userInfo only the description and this reason travel; other entries are lost
    // on the way.
    if (!reason.isEmpty())
        message[kReasonKey] = reason;
    return message;
}

// The error of a failure; nothing when the message carries none.
std::optional<Error> errorFromMessage(const QJsonObject &message)
{
    const QString domain = message.value(kDomainKey).toString();
    const QJsonValue code = message.value(kCodeKey);
    // Domain and numeric code are required: a code sent as the string "5" is refused. A missing
    // description is let through as empty text.
    if (domain.isEmpty() || !code.isDouble())
        return std::nullopt;
    QVariantMap userInfo { { kLocalizedDescriptionKey, message.value(kDescriptionKey).toString() } };
    const QString reason = message.value(kReasonKey).toString();
    if (!reason.isEmpty())
        userInfo.insert(kLocalizedFailureReasonKey, reason);
    return Error(domain, qint64(code.toDouble()), userInfo);
}
} // namespace

WorkerReport WorkerReport::progress(double fraction, const QString &text)
{
    return { Kind::Progress, fraction, text, {} };
}

WorkerReport WorkerReport::finished()
{
    // The fraction is not sent for this kind; the reading side gets its 1 by calling finished()
    // again.
    return { Kind::Finished, 1, {}, {} };
}

WorkerReport WorkerReport::failed(const Error &error)
{
    return { Kind::Failed, 0, {}, error };
}

WorkerReport WorkerReport::cancelled()
{
    return { Kind::Cancelled, 0, {}, {} };
}

QJsonObject WorkerReport::toMessage() const
{
    QJsonObject message = kind == Kind::Failed ? errorMessage(error) : QJsonObject();
    // The kind shares one flat object with the error's fields, so no key of errorMessage() may be
    // "report".
    message[kReportKey] = kindName(kind);
    if (kind == Kind::Progress) {
        message[kFractionKey] = fraction;
        message[kTextKey] = text;
    }
    return message;
}

Result<WorkerReport> WorkerReport::fromMessage(const QJsonObject &message)
{
    // A missing or non-string kind reads as an empty string, matches no name and ends as
    // malformed.
    const std::optional<Kind> kind = kindNamed(message.value(kReportKey).toString());
    if (!kind)
        return malformed(QStringLiteral("no report kind"));
    switch (*kind) {
    case Kind::Progress: {
        const double fraction = message.value(kFractionKey).toDouble(-1);
        // A missing or non-numeric fraction became -1 and fails here with the other bad values: 0
        // and 1 pass, 1.01 does not. The negated form also refuses NaN, for which both comparisons
        // are false.
        if (!(fraction >= 0 && fraction <= 1))
            return malformed(QStringLiteral("progress outside 0 to 1"));
        return progress(fraction, message.value(kTextKey).toString());
    }
    case Kind::Failed: {
        const std::optional<Error> error = errorFromMessage(message);
        if (!error)
            return malformed(QStringLiteral("a failure without its error"));
        return failed(*error);
    }
    case Kind::Finished: return finished();
    case Kind::Cancelled: return cancelled();
    }
    return malformed(QStringLiteral("no report kind"));
}

QJsonObject workerCancelRequest()
{
    return { { kRequestKey, kCancelRequest } };
}

bool isWorkerCancelRequest(const QJsonObject &message)
{
    // A message without the key gives an empty string, so a report is never taken for a cancel
    // request.
    return message.value(kRequestKey).toString() == kCancelRequest;
}

} // namespace platform
