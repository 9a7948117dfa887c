#include "shared/defaults/KLUserDefaults.h"

#include "KLDefaultsLogging.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLRemoteUserDefaults.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kNotificationServiceOptStateKey = QStringLiteral("NotificationServiceOptState");
const QString kAnalyticsServiceOptStateKey = QStringLiteral("AnalyticsServiceOptState");
const QString kDiscordPromptShownKey = QStringLiteral("DiscordPromptShown");
const QString kShowDiscordJoinButtonKey = QStringLiteral("ShowDiscordJoinButton");
const QString kHighResRecordDimensionThresholdKey = QStringLiteral("KLHighResRecordDimensionThreshold");
const QString kHelperProtocolName = QStringLiteral("KLCaptureAndRecordProtocol");
constexpr QSizeF kDefaultHighResThreshold(3000, 1500);

using RemoteWrite = std::function<void(const KLRemoteUserDefaults &)>;

// Makes the write in the other program's store when the key is mirrored and a
// proxy is registered, on the main thread, where the link lives.
void mirror(const QString &key, RemoteWrite write)
{
    if (!KLUserDefaults::supportsBothApps(key))
        return;
    auto writeRemotely = [write = std::move(write)] {
        if (const auto other = KLRemoteUserDefaults::ofOtherProgram())
            write(*other);
    };
    if (platform::isMainThread())
        writeRemotely();
    else
        platform::dispatchMain(std::move(writeRemotely));
}

// The form "{width, height}" of a stored size; a zero size for other text.
QSizeF sizeFromString(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*\{\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*,\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*\}\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QSizeF(0, 0);
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

} // namespace

platform::UserDefaults &KLUserDefaults::standardUserDefaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

void KLUserDefaults::synchronize()
{
    // The changes stay pending and go with the next save.
    if (const platform::Error error = standardUserDefaults().synchronize())
        qCWarning(lcDefaults).noquote() << "The settings could not be saved:" << error.localizedDescription();
}

// A value refused here (logged by the store) is not offered to the other program either.
void KLUserDefaults::setValue(const QVariant &value, const QString &key)
{
    if (standardUserDefaults().setObject(value, key))
        return;
    mirror(key, [value, key](const KLRemoteUserDefaults &other) { other.setValue(value, key); });
}

void KLUserDefaults::setObject(const QVariant &value, const QString &key)
{
    if (standardUserDefaults().setObject(value, key))
        return;
    mirror(key, [value, key](const KLRemoteUserDefaults &other) { other.setObject(value, key); });
}

void KLUserDefaults::setURL(const QUrl &url, const QString &key)
{
    standardUserDefaults().setObject(url.toString(), key).ignore("a string is always stored");
    mirror(key, [url, key](const KLRemoteUserDefaults &other) { other.setURL(url, key); });
}

void KLUserDefaults::setInteger(qint64 value, const QString &key)
{
    standardUserDefaults().setInteger(value, key);
    mirror(key, [value, key](const KLRemoteUserDefaults &other) { other.setInteger(value, key); });
}

void KLUserDefaults::setFloat(float value, const QString &key)
{
    standardUserDefaults().setDouble(value, key);
    mirror(key, [value, key](const KLRemoteUserDefaults &other) { other.setFloat(value, key); });
}

void KLUserDefaults::setDouble(double value, const QString &key)
{
    standardUserDefaults().setDouble(value, key);
    mirror(key, [value, key](const KLRemoteUserDefaults &other) { other.setDouble(value, key); });
}

void KLUserDefaults::setBool(bool value, const QString &key)
{
    standardUserDefaults().setBool(value, key);
    mirror(key, [value, key](const KLRemoteUserDefaults &other) { other.setBool(value, key); });
}

void KLUserDefaults::removeObjectForKey(const QString &key)
{
    standardUserDefaults().removeObjectForKey(key);
    const std::shared_ptr<KLOtherProgram> other = helperProxy();
    if (!other || !other->conformsToProtocol(kHelperProtocolName))
        return;
    mirror(key, [key](const KLRemoteUserDefaults &helper) { helper.removeObjectForKey(key); });
}

QVariant KLUserDefaults::valueForKey(const QString &key)
{
    return objectForKey(key);
}

QVariant KLUserDefaults::objectForKey(const QString &key)
{
    return standardUserDefaults().objectForKey(key);
}

QUrl KLUserDefaults::URLForKey(const QString &key)
{
    const QString text = stringForKey(key);
    if (text.isEmpty())
        return {};
    const QUrl url(text);
    return url.scheme().isEmpty() ? QUrl::fromLocalFile(text) : url;
}

QString KLUserDefaults::stringForKey(const QString &key)
{
    return standardUserDefaults().stringForKey(key);
}

QByteArray KLUserDefaults::dataForKey(const QString &key)
{
    return standardUserDefaults().dataForKey(key);
}

qint64 KLUserDefaults::integerForKey(const QString &key)
{
    return standardUserDefaults().integerForKey(key);
}

float KLUserDefaults::floatForKey(const QString &key)
{
    return static_cast<float>(doubleForKey(key));
}

double KLUserDefaults::doubleForKey(const QString &key)
{
    return standardUserDefaults().doubleForKey(key);
}

bool KLUserDefaults::boolForKey(const QString &key)
{
    return standardUserDefaults().boolForKey(key);
}

QVariant KLUserDefaults::valueForKey(const QString &key, const QVariant &defaultValue)
{
    const QVariant value = objectForKey(key);
    if (value.isValid() || !defaultValue.isValid())
        return value;
    standardUserDefaults().setObject(defaultValue, key).ignore("logged by the store; the default is answered");
    return defaultValue;
}

const QStringList &KLUserDefaults::mirroredKeys()
{
    static const QStringList keys = { QStringLiteral("ShowKeyBoardTips"), QStringLiteral("MagnifierEnabledState"),
                                      QStringLiteral("ShowFlashLight"), QStringLiteral("CountDowntimer"), QStringLiteral("CaptureShadow"),
                                      QStringLiteral("RememberLastSelection"), QStringLiteral("CaptureMousePointer"),
                                      QStringLiteral("PlayClickSound"), QStringLiteral("ShowKelvanoAfterCapture"), QStringLiteral("HotKeysValues"),
                                      QStringLiteral("ScaleDownImage"), QStringLiteral("CopyCaptureToClipBoard"),
                                      QStringLiteral("CountDowntimerForRecording"), QStringLiteral("RecordAfterTimeState"),
                                      QStringLiteral("StatusMenuRequiredAfterRecording"), recordingsettings::kFramesPerSecond.key,
                                      recordingsettings::kCompressionType.key, recordingsettings::kAssistantValuesKey,
                                      QStringLiteral("PackageLoaction "), QStringLiteral("RecordDocumentPath"), QStringLiteral("RecordFilePath"),
                                      QStringLiteral("DocumentNameType"), QStringLiteral("PrefixFormat"),
                                      QStringLiteral("LaunchKelvanoHelperAtLogin"), recordingsettings::kScaleDown.key,
                                      QStringLiteral("EnableAssistiveDeviceState"), QStringLiteral("ZoomBttnDefaultValue"),
                                      QStringLiteral("DisplayZoomedArea"), QStringLiteral("PixmosaDeviceInstalled"),
                                      QStringLiteral("AnalyticsServiceOptState"), QStringLiteral("NotificationServiceOptState"),
                                      QStringLiteral("CustomRecording"), QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"),
                                      QStringLiteral("HideDriverOnQuit_v3"), QStringLiteral("ShowDaemonAlert"),
                                      QStringLiteral("PreviousSelectedShape") };
    return keys;
}

bool KLUserDefaults::supportsBothApps(const QString &key)
{
    static const QSet<QString> keys(mirroredKeys().cbegin(), mirroredKeys().cend());
    return keys.contains(key);
}

std::shared_ptr<KLOtherProgram> KLUserDefaults::helperProxy()
{
    return KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService);
}

bool KLUserDefaults::isNotificationServiceOptSate()
{
    return boolForKey(kNotificationServiceOptStateKey);
}

void KLUserDefaults::setNotificationServiceOptState(bool optedIn)
{
    setObject(optedIn, kNotificationServiceOptStateKey);
}

bool KLUserDefaults::isAnalyticsServiceOptSate()
{
    return boolForKey(kAnalyticsServiceOptStateKey);
}

void KLUserDefaults::setAnalyticsServiceOptState(bool optedIn)
{
    setObject(optedIn, kAnalyticsServiceOptStateKey);
}

bool KLUserDefaults::discordPromptShown()
{
    return valueForKey(kDiscordPromptShownKey, false).toBool();
}

void KLUserDefaults::setDiscordPromptShown(bool shown)
{
    setBool(shown, kDiscordPromptShownKey);
}

bool KLUserDefaults::showDiscordJoinButton()
{
    return valueForKey(kShowDiscordJoinButtonKey, true).toBool();
}

void KLUserDefaults::setShowDiscordJoinButton(bool show)
{
    setBool(show, kShowDiscordJoinButtonKey);
}

QSizeF KLUserDefaults::highResRecordDimensionThreshold()
{
    if (!objectForKey(kHighResRecordDimensionThresholdKey).isValid())
        return kDefaultHighResThreshold;
    return sizeFromString(stringForKey(kHighResRecordDimensionThresholdKey));
}
