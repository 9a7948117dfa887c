#include "KLDriveSettings.h"

#include "KLDriveBuildSettings.h"
#include "KLDrivelarkLog.h"

#include "platform/foundation/UserDefaults.h"

#include <QHostAddress>

namespace {

constexpr qint64 kChunkUnit = 256 * 1024;

QUrl addressSetting(const QString &key, const char *built)
{
    const QString replacement = platform::UserDefaults::standardUserDefaults().stringForKey(key);
    if (!replacement.isEmpty()) {
        const QUrl url(replacement);
        if (KLDriveSettings::isAcceptableAddress(url))
            return url;
        qCWarning(lcDrivelark) << "Drivelark: the address under" << key << "is neither https nor loopback http; ignored";
    }
    return QUrl(QString::fromUtf8(built));
}

} // namespace

KLDriveSettings KLDriveSettings::current()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    KLDriveSettings settings;
    settings.clientId = QStringLiteral(PIXMOSA_DRIVE_CLIENT_ID);
    settings.clientSecret = QStringLiteral(PIXMOSA_DRIVE_CLIENT_SECRET);
    settings.authorizationUrl = addressSetting(QStringLiteral("DrivelarkAuthorizationURL"), PIXMOSA_DRIVE_AUTHORIZATION_URL);
    settings.tokenUrl = addressSetting(QStringLiteral("DrivelarkTokenURL"), PIXMOSA_DRIVE_TOKEN_URL);
    settings.apiUrl = addressSetting(QStringLiteral("DrivelarkAPIURL"), PIXMOSA_DRIVE_API_URL);
    settings.uploadUrl = addressSetting(QStringLiteral("DrivelarkUploadURL"), PIXMOSA_DRIVE_UPLOAD_URL);
    const qint64 chunk = defaults.integerForKey(QStringLiteral("DrivelarkChunkBytes"));
    if (chunk > 0)
        settings.chunkBytes = std::max(kChunkUnit, chunk / kChunkUnit * kChunkUnit);
    const QVariant delay = defaults.objectForKey(QStringLiteral("DrivelarkRetryDelayMilliseconds"));
    if (delay.isValid())
        settings.firstRetryDelay = std::chrono::milliseconds(std::max<qint64>(0, delay.toLongLong()));
    const qint64 timeout = defaults.integerForKey(QStringLiteral("DrivelarkSignInTimeoutSeconds"));
    if (timeout > 0)
        settings.signInTimeout = std::chrono::seconds(timeout);
    return settings;
}

bool KLDriveSettings::isAcceptableAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}
