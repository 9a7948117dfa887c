#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <memory>

namespace platform {
class UserDefaults;
}
class KLOtherProgram;

// The one door through which both programs read and write their settings: the
// running program's standard user defaults, plus one rule. A write of one of
// the mirrored keys (supportsBothApps) is made in the other program's store as
// well, synchronously, through the other program's proxy registered under
// "KLProxyService" (its vended "userDefaults" object). Reads never ask the
// other program.
//
// A mirrored write reaches the other program only while it is linked: without a
// registered proxy, or when the proxy's link has died, the value stays in this
// program's store and nothing is queued; a failed remote write is logged and
// absorbed, so the caller goes on. The link lives on the main thread: a
// mirrored write made on another thread is handed to the main thread and
// reaches the other program from there, after the call has returned.
//
// Every operation is a class function and runs on the caller's thread; the
// store itself is safe to use from any thread.
class KLUserDefaults
{
public:
    KLUserDefaults() = delete;

    static platform::UserDefaults &standardUserDefaults();
    static void synchronize();

    static void setValue(const QVariant &value, const QString &key);
    static void setObject(const QVariant &value, const QString &key);
    // Kept as the URL's text: a file URL as "file:///…".
    static void setURL(const QUrl &url, const QString &key);
    static void setInteger(qint64 value, const QString &key);
    // Stored as the 64-bit widening of the 32-bit value.
    static void setFloat(float value, const QString &key);
    static void setDouble(double value, const QString &key);
    static void setBool(bool value, const QString &key);

    // Removes the key here; a mirrored key is removed in the helper's store too
    // when the main application has the helper linked (the helper removes only
    // its own value).
    static void removeObjectForKey(const QString &key);

    // Reads of this program's store, registered values included.
    static QVariant valueForKey(const QString &key);
    static QVariant objectForKey(const QString &key);
    // A stored path without a scheme reads as a file URL.
    static QUrl URLForKey(const QString &key);
    static QString stringForKey(const QString &key);
    static QByteArray dataForKey(const QString &key);
    static qint64 integerForKey(const QString &key);
    static float floatForKey(const QString &key);
    static double doubleForKey(const QString &key);
    static bool boolForKey(const QString &key);

    // The value of key; when it is missing and a default is given, the default
    // is stored here (not mirrored) and answered.
    static QVariant valueForKey(const QString &key, const QVariant &defaultValue);

    // Whether writes of the key are mirrored: exact match, case and trailing
    // blanks count ("PackageLoaction " is mirrored, "PackageLoaction" is not).
    static bool supportsBothApps(const QString &key);
    static const QStringList &mirroredKeys();

    // The other program's proxy under "KLProxyService"; null before the
    // programs first connect (and in the helper after the link died).
    static std::shared_ptr<KLOtherProgram> helperProxy();

    // --- Services: opt-in states and the community invitation ---------------
    static bool isNotificationServiceOptSate();
    static void setNotificationServiceOptState(bool optedIn);
    static bool isAnalyticsServiceOptSate();
    static void setAnalyticsServiceOptState(bool optedIn);
    static bool discordPromptShown();
    static void setDiscordPromptShown(bool shown);
    static bool showDiscordJoinButton();
    static void setShowDiscordJoinButton(bool show);

    // --- Configure ------------------------------------------------------------
    // The output size from which a recording of 60 frames per second or more
    // counts as high resolution: the size text "{width, height}" stored under
    // "KLHighResRecordDimensionThreshold" (text that does not read as one is
    // a zero size), 3000 × 1500 when nothing is stored.
    static QSizeF highResRecordDimensionThreshold();

    // --- Settings copies between the programs, run while they are linked -----
    // Each reaches the other program's store through helperProxy() and ends
    // quietly, keeping what it copied so far, when the link is down or fails.

    // Main application: fills the helper's missing capture and recording
    // settings with their factory values and hands it the hot-key table when
    // it has none. Values the helper holds are kept.
    static void registerHelperDeafults();
    static void loadCaptureDeafultsForHelper();
    static void loadRecordingDeafultsForHelper();
    static void loadDefaultShortCutPreferencesForHelper();
    // Main application, after an update from an old version: copies its
    // settings wholesale into the helper (a setting missing here is removed
    // there).
    static void syncHelperAppToMainApp_1_2_4_Update();
    // The same copy, with "StatusMenuRequiredAfterRecording".
    static void syncHelperAppToMainApp();
    // Main application, on the first launch after installation: the helper
    // gets the first-launch date.
    static void syncHelperAppLaunchDateToMainApp();
    // Helper: copies back the settings its status menu and recording
    // assistant change while the main application may not run.
    static void syncMainAppToHelper();

    // Whether a launch calls for the wholesale copy after an update: a launch
    // of type 2 (the first after an update) whose previous version (the stored
    // "LastActiveAppVersion") is at most the last old version, 1.2.6.003,
    // compared as a version; a missing or empty previous version qualifies.
    static bool shouldSyncAfterUpdate(quint64 launchType, const QString &previousVersion);
};
