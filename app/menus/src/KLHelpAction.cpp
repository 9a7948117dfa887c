/*
 * Assembles a plain-text report and opens it as part of the support page's address. Both
 * openHelpURLWithSubject overloads and executeActionWithParameters put the pieces together in
 * their own order and hand the text to open, which lets addressForReport encode and check it.
 * Failures end in the log; callers get no result.
 */
#include "app/menus/KLHelpAction.h"

#include "KLMenusStrings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/values/KLValue.h"

#include "platform/system/Workspace.h"

#include <QFDeviceKit/QFDeviceInfo.h>

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHelpAction, "pixmosa.app.help")

QString line(const QString &key, const QString &value)
{
    return key + QStringLiteral(": ") + value + QLatin1Char('\n');
}

// Beside the error's own domain and code, only userInfo entries that hold another platform::Error
// are written, as "domain:code" in key order. It goes one level deep: an underlying error's own
// userInfo is not followed.
QString errorLines(const platform::Error &error)
{
    QString lines = line(KLHelpAction::errorDomain(), error.domain())
        + line(KLHelpAction::errorCode(), QString::number(error.code()));
    const QVariantMap &info = error.userInfo();
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        if (it.value().metaType() != QMetaType::fromType<platform::Error>())
            continue;
        const auto underlying = it.value().value<platform::Error>();
        lines += line(it.key(), underlying.domain() + QLatin1Char(':') + QString::number(underlying.code()));
    }
    return lines;
}

} // namespace

QString KLHelpAction::reportHeader()
{
    // 4 characters before the dashes, 69 dashes, 2 after them, the 38 of the sentence and 2 line
    // ends make the 115.
    return QStringLiteral("\n\n\n ") + QString(69, QLatin1Char('-')) + QStringLiteral(" \nPlease do not remove this information.\n\n");
}

KLHelpAction::KLHelpAction() : mUrl(KLValue::FAQUrl())
{
}

void KLHelpAction::executeActionWithParameters(const QString &text)
{
    open(reportHeader() + facts() + text);
}

void KLHelpAction::openHelpURLWithSubject(const std::optional<QString> &subject, const Details &parameters)
{
    open(reportHeader() + subjectLines(subject, parameters) + facts());
}

void KLHelpAction::openHelpURLWithSubject(const std::optional<QString> &subject, const platform::Error &error,
                                          const Details &parameters)
{
    open(reportHeader() + subjectLines(subject, parameters) + errorLines(error) + facts());
}

std::optional<QUrl> KLHelpAction::addressForReport(const QString &report) const
{
    if (!mUrl)
        return std::nullopt;
    // Percent-encoding must come last, on the finished Base64: "ab+/" becomes "ab%2B%2F", and a
    // padding "=" becomes "%3D".
    const QByteArray encoded = report.toUtf8().toBase64().toPercentEncoding();
    // Strict parsing rejects a malformed stored address instead of repairing it.
    const QUrl address(*mUrl + QString::fromLatin1(encoded), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QStringLiteral("https") || address.host().isEmpty())
        return std::nullopt;
    return address;
}

QString KLHelpAction::subjectLines(const std::optional<QString> &subject, const Details &parameters) const
{
    // Only an absent subject gets the default; an empty one is kept as an empty subject.
    QString lines = QStringLiteral("Subject: %1\n").arg(subject.value_or(localizedMenuString(QStringLiteral("SupportSubject"))));
    for (const auto &[key, value] : parameters)
        lines += line(key, value);
    return lines;
}

QString KLHelpAction::facts() const
{
    if (!mShouldAppendDefaultParameter)
        return {};
    // Each arg call fills its own literal before the pieces are joined, so a "%1" inside one value
    // is never replaced by the next.
    return QStringLiteral("Build Number: %1\n").arg(KLAppInfo::applicationBundleVersionString())
        + QStringLiteral("App Version: %1\n").arg(KLAppInfo::applicationVersionString())
        + QStringLiteral("Device Model: %1\n").arg(QFDeviceInfo::deviceModelName())
        + QStringLiteral("Version: ") + QFDeviceInfo::osVersion() + QLatin1Char('\n')
        + QStringLiteral("Device Language Code %1\n").arg(QFDeviceInfo::languageCode())
        + QStringLiteral("Countly Id: %1\n").arg(QFDeviceInfo::deviceIdentifier());
}

void KLHelpAction::open(const QString &report) const
{
    const std::optional<QUrl> address = addressForReport(report);
    if (!address) {
        qCWarning(lcHelpAction) << "no https support page to open";
        return;
    }
    if (const platform::Error error = platform::Workspace::shared().openURL(*address))
        qCWarning(lcHelpAction).noquote() << "the support page did not open:" << error.localizedDescription();
}
