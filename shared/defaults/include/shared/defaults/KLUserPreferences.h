#pragma once

#include <QString>
#include <QVariantMap>

// What the factory values take from the services around them, asked by the
// caller when it builds them.
struct KLPreferenceFacts
{
    // The component validator's built-in service information ("ServiceInfo").
    QVariantMap serviceInfo;
    // Whether the virtual audio device is installed ("PixmosaDeviceInstalled").
    bool isDriverInstalled = false;
};

// The factory values of the main application's settings, registered at start
// in the registration domain of its store, and the helpers around them: the
// library location, the restart, the unusable-location alert and the hot-key
// table's defaults and migration. The helper application gets its factory
// values copied over the link instead (KLUserDefaults::registerHelperDeafults).
class KLUserPreferences
{
public:
    KLUserPreferences() = delete;

    // --- Factory values -------------------------------------------------------
    static QVariantMap defaultPreferenceValues(const KLPreferenceFacts &facts);
    static void setDefaultGeneralPreferences(QVariantMap &values, const QVariantMap &serviceInfo);
    // Also stores -1 under "SelectedWebCamDeviceId" when the store has no camera.
    static void setDefaultCapturingPreferences(QVariantMap &values);
    static void setDefaultRecordPreferences(QVariantMap &values);
    static void setDefaultExportPreferences(QVariantMap &values);

    // The sets the helper's factory values repeat: the opt-in states, the
    // audio-device flags, the capture settings ("ScaleDownImage" from the main
    // screen now) and the recording settings (five of them from the bundle's
    // "VideoRecordData.plist", read at each call; absent when it is missing).
    static QVariantMap serviceOptInPreferences();
    static QVariantMap audioDevicePreferences();
    static QVariantMap capturingPreferences();
    static QVariantMap recordPreferences();

    // --- Library location, restart, alerts ----------------------------------
    // Stores the library location (mirrored) unless it equals the stored one.
    static void setPathString(const QString &path);
    // Marks the next start as a restart ("AppRelaunched" 1), has a job start
    // this program again once it has quit, and quits.
    static void restartApplication();
    // The alert for a save location that cannot be used.
    static void selectedLocationNotValidMsg();

    // --- Hot keys ---------------------------------------------------------------
    // The modifier names of the set bits (stringForModifiers).
    static QString stringOfModifiers(quint32 modifiers);
    // The 13 default records, migrated from the earlier storage when that is
    // all there is.
    static QVariantMap fillDefaultHotKeysAndReturnDictionary();
    // Completes the earlier storage before it is migrated.
    static void checkWhetherAllValuesExistsInPlistofPreviousVersion();
    // Brings the stored "HotKeysValues" up to date at every start and adds the
    // Shortcut set to the registration values.
    static void setDefaultShortCutPreferences(QVariantMap &values);
    // False only when the stored menu-capture hot key is unset.
    static bool checkIfMenuPreferenceIsSet();
};
