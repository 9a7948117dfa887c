// The settings copies between the two programs' stores.
#include "shared/defaults/KLUserDefaults.h"

#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLRemoteUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLLaunchType.h"

#include "platform/foundation/VersionComparator.h"

#include <algorithm>
#include <vector>

namespace {

// How a copied setting is read here and written there.
enum class CopyAs { Object,
                    Boolean,
                    Integer };

struct CopiedSetting
{
    QString key;
    CopyAs kind;
};

const QString kStatusMenuRequiredAfterRecordingKey = QStringLiteral("StatusMenuRequiredAfterRecording");
const QString kRecordAfterTimeStateKey = QStringLiteral("RecordAfterTimeState");
// The last version whose helper kept settings of its own that the update must replace.
const QString kLastOldVersion = QStringLiteral("1.2.6.003");

const std::vector<CopiedSetting> &wholesaleSettings()
{
    static const std::vector<CopiedSetting> settings = {
        { QStringLiteral("ShowKeyBoardTips"), CopyAs::Object },
        { QStringLiteral("ShowKelvanoAfterCapture"), CopyAs::Object },
        { QStringLiteral("MagnifierEnabledState"), CopyAs::Boolean },
        { QStringLiteral("CountDowntimer"), CopyAs::Integer },
        { QStringLiteral("ShowFlashLight"), CopyAs::Integer },
        { QStringLiteral("CaptureShadow"), CopyAs::Boolean },
        { QStringLiteral("RememberLastSelection"), CopyAs::Integer },
        { QStringLiteral("PlayClickSound"), CopyAs::Integer },
        { KLHotKeyTable::kHotKeysValuesKey, CopyAs::Object },
        { QStringLiteral("ZoomBttnDefaultValue"), CopyAs::Integer },
        { QStringLiteral("CaptureMousePointer"), CopyAs::Integer },
        { QStringLiteral("DisplayZoomedArea"), CopyAs::Integer },
        { QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"), CopyAs::Boolean },
        { QStringLiteral("HideDriverOnQuit_v3"), CopyAs::Boolean },
        { QStringLiteral("ShowDaemonAlert"), CopyAs::Boolean },
        { QStringLiteral("ScaleDownImage"), CopyAs::Integer },
        { QStringLiteral("CopyCaptureToClipBoard"), CopyAs::Integer },
        { QStringLiteral("CountDowntimerForRecording"), CopyAs::Integer },
        { kRecordAfterTimeStateKey, CopyAs::Integer },
        { recordingsettings::kFramesPerSecond.key, CopyAs::Integer },
        { recordingsettings::kCompressionType.key, CopyAs::Integer },
        { recordingsettings::kAssistantValuesKey, CopyAs::Object },
        { kPackageLocationKey, CopyAs::Object },
        { QStringLiteral("RecordDocumentPath"), CopyAs::Object },
        { QStringLiteral("RecordFilePath"), CopyAs::Object },
        { QStringLiteral("DocumentNameType"), CopyAs::Object },
        { QStringLiteral("PrefixFormat"), CopyAs::Object },
        { QStringLiteral("LaunchKelvanoHelperAtLogin"), CopyAs::Object },
        { recordingsettings::kScaleDown.key, CopyAs::Boolean },
        { QStringLiteral("CustomRecording"), CopyAs::Boolean },
        { QStringLiteral("EnableAssistiveDeviceState"), CopyAs::Integer },
        { QStringLiteral("PixmosaDeviceInstalled"), CopyAs::Boolean },
        { QStringLiteral("PreviousSelectedShape"), CopyAs::Integer },
    };
    return settings;
}

// What the helper changes itself while the main application may not run.
const std::vector<CopiedSetting> &helperOwnSettings()
{
    static const std::vector<CopiedSetting> settings = {
        { QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"), CopyAs::Object },
        { QStringLiteral("MagnifierEnabledState"), CopyAs::Boolean },
        { QStringLiteral("CaptureMousePointer"), CopyAs::Integer },
        { QStringLiteral("CaptureShadow"), CopyAs::Boolean },
        { recordingsettings::kCompressionType.key, CopyAs::Integer },
        { recordingsettings::kFramesPerSecond.key, CopyAs::Integer },
        { recordingsettings::kAssistantValuesKey, CopyAs::Object },
    };
    return settings;
}

// Copies one setting from this program's store; a missing object removes it
// there. Answers whether the write was made.
bool copySetting(const KLRemoteUserDefaults &other, const CopiedSetting &setting)
{
    switch (setting.kind) {
    case CopyAs::Boolean:
        return other.setBool(KLUserDefaults::boolForKey(setting.key), setting.key);
    case CopyAs::Integer:
        return other.setInteger(KLUserDefaults::integerForKey(setting.key), setting.key);
    case CopyAs::Object:
        break;
    }
    const QVariant value = KLUserDefaults::objectForKey(setting.key);
    return value.isValid() ? other.setObject(value, setting.key) : other.removeObjectForKey(setting.key);
}

// Stops at the first write the link does not carry, keeping those made.
void copySettings(const std::vector<CopiedSetting> &settings)
{
    const auto other = KLRemoteUserDefaults::ofOtherProgram();
    if (!other)
        return;
    for (const CopiedSetting &setting : settings) {
        if (!copySetting(*other, setting))
            return;
    }
}

// Writes the factory value of each key the other store lacks, in the order of
// keys; keys without a factory value are skipped. Stops when the link fails.
void fillMissing(const QStringList &keys, const QVariantMap &factoryValues)
{
    const auto other = KLRemoteUserDefaults::ofOtherProgram();
    if (!other)
        return;
    for (const QString &key : keys) {
        const std::optional<QVariant> held = other->objectForKey(key);
        if (!held)
            return;
        if (held->isValid() || !factoryValues.contains(key))
            continue;
        if (!other->setObject(factoryValues.value(key), key))
            return;
    }
}

} // namespace

void KLUserDefaults::registerHelperDeafults()
{
    loadCaptureDeafultsForHelper();
    loadRecordingDeafultsForHelper();
    loadDefaultShortCutPreferencesForHelper();
}

void KLUserDefaults::loadCaptureDeafultsForHelper()
{
    QVariantMap factoryValues = KLUserPreferences::serviceOptInPreferences();
    factoryValues.insert(KLUserPreferences::audioDevicePreferences());
    factoryValues.insert(KLUserPreferences::capturingPreferences());
    factoryValues.insert(QStringLiteral("PreviousSelectedShape"), qint64(1));
    fillMissing(
        { QStringLiteral("NotificationServiceOptState"), QStringLiteral("AnalyticsServiceOptState"),
          QStringLiteral("DisplayZoomedArea"), QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"),
          QStringLiteral("HideDriverOnQuit_v3"), QStringLiteral("ZoomBttnDefaultValue"),
          QStringLiteral("CopyCaptureToClipBoard"), QStringLiteral("ShowKeyBoardTips"),
          QStringLiteral("PlayClickSound"), QStringLiteral("ShowFlashLight"), QStringLiteral("CaptureMousePointer"),
          QStringLiteral("CountDowntimer"), QStringLiteral("Background"), QStringLiteral("ShowKelvanoAfterCapture"),
          QStringLiteral("CaptureShadow"), QStringLiteral("RememberLastSelection"), QStringLiteral("ScaleDownImage"),
          QStringLiteral("PrefixFormat"), QStringLiteral("DocumentNameType"),
          QStringLiteral("PreviousSelectedShape") },
        factoryValues);
}

void KLUserDefaults::loadRecordingDeafultsForHelper()
{
    fillMissing(
        { recordingsettings::kFramesPerSecond.key, recordingsettings::kCompressionType.key, QStringLiteral("CompressionType"),
          QStringLiteral("RecordQuality"), QStringLiteral("FrameRate"), recordingsettings::kScaleDown.key,
          QStringLiteral("CustomRecording"), QStringLiteral("CountDowntimerForRecording"), kRecordAfterTimeStateKey },
        KLUserPreferences::recordPreferences());
    // Written through the facade, so that it lands in both stores.
    const auto other = KLRemoteUserDefaults::ofOtherProgram();
    const std::optional<QVariant> held
        = other ? other->objectForKey(kStatusMenuRequiredAfterRecordingKey) : std::nullopt;
    if (held && !held->isValid())
        setBool(true, kStatusMenuRequiredAfterRecordingKey);
}

void KLUserDefaults::loadDefaultShortCutPreferencesForHelper()
{
    fillMissing({ KLHotKeyTable::kHotKeysValuesKey },
                { { KLHotKeyTable::kHotKeysValuesKey, objectForKey(KLHotKeyTable::kHotKeysValuesKey) } });
}

void KLUserDefaults::syncHelperAppToMainApp_1_2_4_Update()
{
    copySettings(wholesaleSettings());
}

void KLUserDefaults::syncHelperAppToMainApp()
{
    std::vector<CopiedSetting> settings = wholesaleSettings();
    const auto after = std::find_if(settings.begin(), settings.end(),
                                    [](const CopiedSetting &setting) { return setting.key == kRecordAfterTimeStateKey; });
    settings.insert(after + 1, { kStatusMenuRequiredAfterRecordingKey, CopyAs::Boolean });
    copySettings(settings);
}

void KLUserDefaults::syncHelperAppLaunchDateToMainApp()
{
    if (const auto other = KLRemoteUserDefaults::ofOtherProgram()) {
        const QDateTime firstLaunch = KLAppInfo::appFirstLaunchDate();
        other->setObject(firstLaunch.isValid() ? QVariant(firstLaunch) : QVariant(), kFirstLaunchedOnKey);
    }
}

void KLUserDefaults::syncMainAppToHelper()
{
    copySettings(helperOwnSettings());
}

bool KLUserDefaults::shouldSyncAfterUpdate(quint64 launchType, const QString &previousVersion)
{
    return launchType == KLLaunchType::Update && !platform::isNewerVersion(previousVersion, kLastOldVersion);
}
