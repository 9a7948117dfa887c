/*
 * Builds the map of default settings and looks after the hot-key table in the user defaults store.
 * defaultPreferenceValues() starts from a few fixed entries and passes one map through the
 * general, capturing, shortcut, recording and export groups, each adding its own keys. Building it
 * is not free of side effects: the capturing and shortcut steps also write to KLUserDefaults, and
 * the shortcut step first completes and converts hot keys kept under the two older keys. The
 * remaining methods act on the same store or on the running program: they save the package path,
 * relaunch the program, show an alert and check one hot key.
 */
#include "shared/defaults/KLUserPreferences.h"

#include "UserDefaultsKeys.h"

#include "KLDefaultsLogging.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/defaults/KLDefaultHotKeys.h"
#include "shared/defaults/KLDefaultsStrings.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLKeyNames.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLUserDefaults.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringFormat.h"
#include "platform/system/ProcessLauncher.h"
#include "platform/system/ScreenFacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// The only entries recordPreferences() takes over from the bundle's plist; anything else in that
// file is ignored until its key is added here.
const QStringList kVideoRecordDataKeys = { QStringLiteral("CompressionType"), QStringLiteral("RecordQuality"),
                                           QStringLiteral("FrameRate"), recordingsettings::kScaleDown.key, QStringLiteral("CustomRecording") };
// The same text as kSelectedWebCamDeviceId in device capture's keys. The two must stay equal, or
// the -1 written here lands under a key that device capture does not use.
const QString kSelectedWebCamDeviceIdKey = QStringLiteral("SelectedWebCamDeviceId");
const QString kAppRelaunchedKey = QStringLiteral("AppRelaunched");

// The bundle's factory recording settings; empty when the resource is missing
// or is not a dictionary.
QVariantMap videoRecordData()
{
    const QString path
        = platform::Bundle::mainBundle().pathForResource(QStringLiteral("VideoRecordData"), QStringLiteral("plist"));
    if (path.isEmpty()) {
        qCWarning(lcDefaults) << "the bundle has no VideoRecordData.plist";
        return {};
    }
    // A file that cannot be read and one whose top level is not a dictionary end alike, with a
    // warning and an empty map, so callers need no error path.
    const platform::Result<QVariant> data = platform::PropertyList::readFile(path);
    if (!data || data->typeId() != QMetaType::QVariantMap) {
        qCWarning(lcDefaults).noquote() << "VideoRecordData.plist is not a dictionary:"
                                        << data.error().localizedDescription();
        return {};
    }
    return data->toMap();
}

// Joins textually and then tidies the result, so a home directory ending in a slash gives no
// double slash. The folder is neither created nor checked for existence.
QString homeFolderPath(const QString &relativePath)
{
    return QDir::cleanPath(platform::FileUtilities::userHomeDirectory() + u'/' + relativePath);
}

// The desktop the user's session shows: in $HOME, or where the desktop's
// own folder settings put it.
QString desktopFolderPath()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

// The stored table with the defaults of the actions it lacks (switched on)
// and the texts that earlier versions wrote with modifier glyphs in key names;
// nothing when it needs neither.
std::optional<KLHotKeyTable> completedTable(const KLHotKeyTable &stored, const KLHotKeyTable &defaults)
{
    // Changes go into a copy: the loop can read the stored table undisturbed, and the comparison
    // at the end can tell whether anything changed.
    KLHotKeyTable completed = stored;
    for (const QString &action : stored.actions()) {
        KLHotKeyRecord record = stored.record(action);
        const QString shown = shortcutStringInKeyNames(record.shortcutString());
        if (shown == record.shortcutString())
            continue;
        // Only the shown text is replaced. The key code and modifier are passed back as they were,
        // so the combination the user chose stays the same.
        record.setCombination(shown, record.shortCut(), record.modifier());
        completed.setRecord(action, record);
    }
    for (const QString &action : defaults.actions()) {
        // Presence alone counts here. An action the user has cleared still has a record, so its
        // default combination is not brought back.
        if (completed.contains(action))
            continue;
        KLHotKeyRecord record = defaults.record(action);
        record.setHotkeyEnabledState(KLHotKeyRecord::kYes);
        completed.setRecord(action, record);
    }
    // Returning nothing for an unchanged table spares the caller a needless write to the store.
    if (completed == stored)
        return std::nullopt;
    return completed;
}

} // namespace

// Inserting a map replaces entries with equal keys, so when two groups share a key the later one
// wins; keep that in mind before reordering the calls. Call this once the store is usable, since
// two of the groups read and write it.
QVariantMap KLUserPreferences::defaultPreferenceValues(const KLPreferenceFacts &facts)
{
    QVariantMap values {
        { QStringLiteral("LastSelectedView"), QStringLiteral("General") },
        { QStringLiteral("ShowFlattenMsg"), true },
        { QStringLiteral("kFlattenPendingMsg"), true },
        { QStringLiteral("kSaveAndFlattenPendingMsg"), true },
        { QStringLiteral("SortOrder"), qint64(26) },
        { QStringLiteral("SortField"), qint64(0) },
    };
    values.insert(serviceOptInPreferences());
    setDefaultGeneralPreferences(values, facts.serviceInfo);
    setDefaultCapturingPreferences(values);
    setDefaultShortCutPreferences(values);
    setDefaultRecordPreferences(values);
    setDefaultExportPreferences(values);
    // kObjectCapture holds the text NO, not a boolean. QVariant::toBool() gives true for that
    // text, so it has to be compared as a string.
    values.insert({
        { QStringLiteral("SmartCollectionIsExpanded"), true },
        { QStringLiteral("NewCollectionIsExpanded"), true },
        { QStringLiteral("topbar"), QStringLiteral("ShowText") },
        { QStringLiteral("kObjectCapture"), QStringLiteral("NO") },
        { QStringLiteral("VideoSubClipAspectRatioResize"), true },
        { QStringLiteral("PixmosaDeviceInstalled"), facts.isDriverInstalled },
        { QStringLiteral("LaunchHelperUsingWorkspace"), true },
    });
    return values;
}

QVariantMap KLUserPreferences::serviceOptInPreferences()
{
    return { { QStringLiteral("NotificationServiceOptState"), true },
             { QStringLiteral("AnalyticsServiceOptState"), true } };
}

QVariantMap KLUserPreferences::audioDevicePreferences()
{
    return { { KLValue::kRunHelperDaemonOnQuitKey, KLValue::shouldRunHelperDaemonOnQuitDefaultValue() },
             { KLValue::kHideDriverOnQuitKey, true } };
}

void KLUserPreferences::setDefaultGeneralPreferences(QVariantMap &values, const QVariantMap &serviceInfo)
{
    values.insert({
        { QStringLiteral("SendToLocation"), desktopFolderPath() },
        { QStringLiteral("ShowKelvanoIn"), qint64(1) },
        { QStringLiteral("ToolPosition"), qint64(0) },
        { QStringLiteral("CheckForUpdates"), qint64(1) },
        { QStringLiteral("LaunchKelvanoHelperAtLogin"), qint64(0) },
        { QStringLiteral("ShowToolTip"), qint64(1) },
        { QStringLiteral("MeasurementUnit"), qint64(0) },
        { QStringLiteral("RunHelperAfterKelvanoQuit"), qint64(0) },
        { QStringLiteral("DownloadLocation"), homeFolderPath(QStringLiteral("Pictures/") + KLAppInfo::appName()) },
        { kPackageLocationKey, KLAppInfo::defaultPackageLocation() },
        { QStringLiteral("SaveWebArchiveState"), false },
        { QStringLiteral("ServiceInfo"), serviceInfo },
        { QStringLiteral("MagnifierEnabledState"), false },
    });
    values.insert(audioDevicePreferences());
}

// ScaleDownImage depends on the main screen at the moment of the call: 1 on a high-density screen,
// otherwise 0. The other values are fixed.
QVariantMap KLUserPreferences::capturingPreferences()
{
    return {
        { QStringLiteral("DisplayZoomedArea"), qint64(0) },
        { QStringLiteral("ZoomBttnDefaultValue"), qint64(2) },
        { QStringLiteral("CopyCaptureToClipBoard"), qint64(0) },
        { QStringLiteral("ShowKeyBoardTips"), qint64(1) },
        { QStringLiteral("PlayClickSound"), qint64(1) },
        { QStringLiteral("ShowFlashLight"), qint64(1) },
        { QStringLiteral("CaptureMousePointer"), qint64(1) },
        { QStringLiteral("CountDowntimer"), qint64(5) },
        { QStringLiteral("Background"), qint64(1) },
        { QStringLiteral("ShowKelvanoAfterCapture"), qint64(1) },
        { QStringLiteral("CaptureShadow"), qint64(1) },
        { QStringLiteral("RememberLastSelection"), qint64(0) },
        { QStringLiteral("ScaleDownImage"), qint64(platform::ScreenFacts::isMainScreenRetina() ? 1 : 0) },
        { QStringLiteral("PrefixFormat"), QStringLiteral("Pixmosa_Capture ") },
        { QStringLiteral("DocumentNameType"), qint64(1) },
    };
}

void KLUserPreferences::setDefaultCapturingPreferences(QVariantMap &values)
{
    values.insert(capturingPreferences());
    // Unlike the values in the map, the -1 goes straight into the store, and only when the key has
    // no value yet, so a camera chosen earlier survives later launches.
    if (!KLUserDefaults::objectForKey(kSelectedWebCamDeviceIdKey).isValid())
        KLUserDefaults::setInteger(-1, kSelectedWebCamDeviceIdKey);
}

QVariantMap KLUserPreferences::recordPreferences()
{
    QVariantMap values {
        { recordingsettings::kFramesPerSecond.key, recordingsettings::kFramesPerSecond.factoryValue() },
        { recordingsettings::kCompressionType.key, recordingsettings::kCompressionType.factoryValue() },
        { QStringLiteral("CountDowntimerForRecording"), qint64(3) },
        { QStringLiteral("RecordAfterTimeState"), qint64(1) },
    };
    const QVariantMap resource = videoRecordData();
    // Runs after the built-in values so that the bundle's settings override them. A key the plist
    // lacks keeps its built-in value if it has one and otherwise stays out of the map; with no
    // plist at all, just the four entries above remain.
    for (const QString &key : kVideoRecordDataKeys) {
        if (resource.contains(key))
            values.insert(key, resource.value(key));
    }
    return values;
}

void KLUserPreferences::setDefaultRecordPreferences(QVariantMap &values)
{
    values.insert(recordPreferences());
}

void KLUserPreferences::setDefaultExportPreferences(QVariantMap &values)
{
    for (const char *key : { "FileFormat", "DefaultDragOutFormat", "DefaultIPhotoExportFormat",
                             "DefaultClipboardExportFormat", "MailClient", "DefaultMailingFormat", "FileFormatForSaveToLocation" })
        values.insert(QString::fromLatin1(key), qint64(0));
}

void KLUserPreferences::setPathString(const QString &path)
{
    // Skips the write when the path already is the current value.
    if (path != KLUserDefaults::stringForKey(kPackageLocationKey))
        KLUserDefaults::setObject(path, kPackageLocationKey);
}

void KLUserPreferences::restartApplication()
{
    // The flag has to be written out before the program quits, so that the next instance can find
    // it in the store.
    KLUserDefaults::setInteger(1, kAppRelaunchedKey);
    KLUserDefaults::synchronize();
    // The new instance is tied to the end of this process by its id, so the two do not run side by
    // side. A failure here is only logged: the program still quits and then has to be started by
    // hand.
    const platform::Error error = platform::ProcessLauncher::startAfterProcessEnds(
        QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath());
    if (!error.isNull())
        qCWarning(lcDefaults).noquote() << "the program will not start again:" << error.localizedDescription();
    // Quitting leaves every event loop, those of sheets and modal windows too.
    QCoreApplication::quit();
}

void KLUserPreferences::selectedLocationNotValidMsg()
{
    KLAlertRequest alert;
    alert.messageText = localizedDefaultsString(QStringLiteral("SELECTED_SAVE_LOCATION_TITLE"));
    alert.informativeText = platform::formatString(
        localizedDefaultsString(QStringLiteral("SELECTED_SAVE_LOCATION_MSG")), { KLAppInfo::appName() });
    alert.defaultButton = localizedDefaultsString(QStringLiteral("OK"));
    alert.asSheetOnMainWindow = true;
    KLAlertPresenter::show(alert);
}

QString KLUserPreferences::stringOfModifiers(quint32 modifiers)
{
    return stringForModifiers(modifiers);
}

// Only computes a table and stores nothing. The older values are converted when both older keys
// exist and the current key does not; with just one of the two present, the plain defaults are
// returned.
QVariantMap KLUserPreferences::fillDefaultHotKeysAndReturnDictionary()
{
    const QVariant shortcutKeyValues = KLUserDefaults::objectForKey(KLDefaultHotKeys::kShortcutKeyValuesKey);
    const QVariant virtualCodeValues = KLUserDefaults::objectForKey(KLDefaultHotKeys::kVirtualCodeValuesKey);
    const bool migrates = shortcutKeyValues.isValid() && virtualCodeValues.isValid()
        && !KLUserDefaults::objectForKey(KLHotKeyTable::kHotKeysValuesKey).isValid();
    if (!migrates)
        return KLDefaultHotKeys::defaultTable().records();
    return KLDefaultHotKeys::migratedTable(shortcutKeyValues.toMap(), virtualCodeValues.toMap()).records();
}

void KLUserPreferences::checkWhetherAllValuesExistsInPlistofPreviousVersion()
{
    const QVariant shortcutKeyValues = KLUserDefaults::objectForKey(KLDefaultHotKeys::kShortcutKeyValuesKey);
    const QVariant virtualCodeValues = KLUserDefaults::objectForKey(KLDefaultHotKeys::kVirtualCodeValuesKey);
    // The same condition as for the conversion in fillDefaultHotKeysAndReturnDictionary(). Once a
    // table exists under the current key, the older values are left untouched.
    if (KLUserDefaults::objectForKey(KLHotKeyTable::kHotKeysValuesKey).isValid() || !shortcutKeyValues.isValid()
        || !virtualCodeValues.isValid())
        return;
    // These are copies of the stored maps, so the completed versions must be written back below
    // for the conversion to see them.
    QVariantMap shownTexts = shortcutKeyValues.toMap();
    QVariantMap keyCodes = virtualCodeValues.toMap();
    KLDefaultHotKeys::completeEarlierStorage(shownTexts, keyCodes);
    KLUserDefaults::setObject(shownTexts, KLDefaultHotKeys::kShortcutKeyValuesKey);
    KLUserDefaults::setObject(keyCodes, KLDefaultHotKeys::kVirtualCodeValuesKey);
    KLUserDefaults::synchronize();
}

void KLUserPreferences::setDefaultShortCutPreferences(QVariantMap &values)
{
    // Must come first, because the next line reads the two older maps that this call completes.
    checkWhetherAllValuesExistsInPlistofPreviousVersion();
    const KLHotKeyTable defaults(fillDefaultHotKeysAndReturnDictionary());
    const std::optional<KLHotKeyTable> stored = KLHotKeyTable::stored();
    // With no stored table, the defaults or converted hot keys are stored. A table that needs
    // completing is replaced: if it has four of five default actions, the fifth is added switched
    // on and all five are stored. Only a table that needs nothing leaves the store alone, and only
    // then do the defaults go into the map.
    if (!stored)
        defaults.store();
    else if (const auto completed = completedTable(*stored, defaults))
        completed->store();
    else
        values.insert(KLHotKeyTable::kHotKeysValuesKey, defaults.toVariant());
    values.insert(kEnableAssistiveDeviceStateKey, qint64(0));
}

bool KLUserPreferences::checkIfMenuPreferenceIsSet()
{
    const std::optional<KLHotKeyTable> stored = KLHotKeyTable::stored();
    // A missing table or a missing record counts as set. The answer is false only when a record
    // for the menu capture exists and is unset.
    if (!stored || !stored->contains(KLHotKeyActions::kMenuCapture))
        return true;
    return !stored->record(KLHotKeyActions::kMenuCapture).isUnset();
}
