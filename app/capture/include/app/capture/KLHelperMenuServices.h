#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class KLCaptureAndRecordProcessHandler;

// What the main application serves the helper for its status menus while
// they are linked: whether an item is enabled, the items' key equivalents
// from the user's hot keys, and what the chosen items do (captures and
// recordings through the capture and record session services, as the main
// application's own commands). An item crosses the link as its tag;
// validation also gets its action. Main thread only.
class KLHelperMenuServices
{
public:
    inline static const QString kTagKey = QStringLiteral("Tag");
    inline static const QString kActionKey = QStringLiteral("Action");
    inline static const QString kHotKeysValuesKey = QStringLiteral("HotKeysValues");
    inline static const QString kHiddenTagsKey = QStringLiteral("HiddenTags");

    explicit KLHelperMenuServices(KLCaptureAndRecordProcessHandler &process) : mProcess(process) {}

    // {"Tag", "Action"} → whether the item is enabled, the first rule that applies.
    bool validateMenuItem(const QVariantMap &item) const;
    // The tags of the menu's items → {"HotKeysValues": the records of the
    // hot keys switched on, by action, "HiddenTags": the tags to hide}.
    QVariantMap applyKeCodeToStatusMenu(const QVariantList &tags) const;
    QVariantMap applyKeCodeToRecordStatusMenu(const QVariantList &tags) const;

    void screenRecord(const QVariant &tag);
    void showKelvano(const QVariant &tag);
    void manualUpdate(const QVariant &tag);
    void aboutKelvano(const QVariant &tag);
    void preferences(const QVariant &tag);
    void openActiveBrowserURLInKelvano(const QVariant &tag);
    void captureURLFromActiveBrowser(const QVariant &tag);
    void quitKelvano(const QVariant &tag);
    void quitKelvanoExternally(const QVariant &tag);
    void quitKelvanoFromHotKey();
    void stopRecording(const QVariant &tag);
    void cancelRecording(const QVariant &tag);
    void pauseOrResumeRecording(const QVariant &tag);
    // The main window's camera recording: stopped and kept (the program comes
    // to the front once it is a document), cancelled, and its seconds so far.
    void saveExternalDeviceRecording();
    void cancelExternalDeviceRecording();
    qint64 externalDeviceRecordDuration() const;
    void didCompleteHotKeyAlert();
    void setOverrideSystemDefaultHotkeyState(bool enabled);
    // What holds the helper's hot keys and what the desktop bound, kept for the Shortcut Keys pane.
    void hotKeyBindingsDidChange(const QVariantMap &bindings);

private:
    // During a recording the user is asked first, after the call has been answered.
    void quit(bool fromHelper, bool external);
    void askToStopRecordingAndQuit(bool fromHelper, bool external);
    void answerStopRecordingAndQuit(bool stop, bool fromHelper, bool external);

    KLCaptureAndRecordProcessHandler &mProcess;
};
