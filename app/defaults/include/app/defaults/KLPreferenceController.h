#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Event.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KLAudioDeviceRemoval;
class KLCapturingPreferences;
class KLGeneralPreferences;
class KLPreferenceDataPrivacyController;
class KLPreferenceExportController;
class KLPreferenceShareController;
class KLPreferenceTopBar;
class KLRecordPreferences;
class KLShortCutKeyFieldEditor;
class KLShortCutPreferences;
class QStackedLayout;
class QWidget;

inline const QString kLastSelectedView = QStringLiteral("LastSelectedView");
inline const QString kGeneralToolbarItem = QStringLiteral("General");
inline const QString kCapturingToolbarItem = QStringLiteral("Capturing");
inline const QString kRecordToolbarItem = QStringLiteral("Record Settings");
inline const QString kExportToolbarItem = QStringLiteral("Export Settings");
inline const QString kSharingToolbarItem = QStringLiteral("Sharing");
inline const QString kShortCutToolbarItem = QStringLiteral("Shortcut Keys");
inline const QString kSecurityToolbarItem = QStringLiteral("SecurityToolbarItem");
inline const QString kPreferenceWindowDidHideNotification = QStringLiteral("PreferenceWindowDidHideNotification");
inline const QString kMainWindowDidUnHideNotificationForPreference = QStringLiteral("MainWindowDidUnHideNotificationForPreference");

// The preferences window: seven panes chosen by the buttons of its top bar
// (tags 1 General, 2 Capturing, 3 Record, 4 Export, 5 Sharing, 6 Shortcut
// Keys, 7 Security). The pane shown is remembered under "LastSelectedView"
// and shown again when the window opens. There is no Apply button: every
// control stores its setting at once; closing saves the sharing accounts
// and the hot keys. A pane
// with a refused hot key is not left until the next attempt. The window
// hides itself while a capture runs. While a hot key is recorded, the helper
// is in hot-key editing mode.
class KLPreferenceController : public QObject
{
    Q_OBJECT
public:
    KLPreferenceController();
    ~KLPreferenceController() override;

    QWidget *window() const { return mWindow.get(); }
    KLPreferenceTopBar *topBar() const { return mTopBar; }

    // A top-bar button's action: the pane of the tag; other tags do nothing.
    void switchToSelectedTab(int tag);
    void switchToGeneralView() { switchToSelectedTab(1); }
    void switchToCapturingView() { switchToSelectedTab(2); }
    void switchToRecordView() { switchToSelectedTab(3); }
    void switchToExportView() { switchToSelectedTab(4); }
    void switchToSharingView() { switchToSelectedTab(5); }
    void switchToShortCutView() { switchToSelectedTab(6); }
    void switchToSecurityView() { switchToSelectedTab(7); }
    // The pane view shown now.
    QWidget *activeView() const;

    void setLastSelectedTabStateInPreference();
    void setPreferenceWindowIsVisible(bool visible);
    bool windowIsVisible() const { return mIsVisible; }
    void hideWindow();
    void unHideWindow();
    // Closes the window as the user would, asking first.
    bool closePreferenceWindow();
    void setCloseHandler(std::function<void(bool)> handler) { mCloseHandler = std::move(handler); }
    void setCurrentArchitecture(qint32 configuration) { mVideoRecordingConfig = configuration; }

    // Every pane shows its stored settings again.
    void updateUI();
    void acceptHotKeyForEvent(const std::optional<platform::Event> &event);
    bool isEditingInProgress() const;
    void setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI);
    void showShortcutPreference();
    // Places the window, before it first shows, over the middle of the given
    // window (the main window), or of the screen when there is none, and
    // wholly on that screen.
    void centreOn(const QWidget *mainWindow);

    KLShortCutKeyFieldEditor &fieldEditor() const { return *mFieldEditor; }
    KLGeneralPreferences &generalPreferences() const { return *mGeneral; }
    KLCapturingPreferences &capturingPreferences() const { return *mCapturing; }
    KLRecordPreferences &recordPreferences() const { return *mRecord; }
    KLShortCutPreferences &shortCutPreferences() const { return *mShortCut; }
    KLPreferenceExportController &preferenceExportController();
    KLPreferenceShareController &preferenceShareController();
    KLPreferenceDataPrivacyController &dataPrivacyController();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    // Ctrl+Tab and Ctrl+Page Down go to the next pane, Ctrl+Shift+Tab and
    // Ctrl+Page Up to the previous one (round the row), Alt+1 … Alt+7 to a
    // pane by its place in the row.
    void addPaneKeys();
    void switchPaneBy(int step);
    void doInitialSettings();
    QWidget *paneView(int tag);
    void keepWithWindow(QWidget *view);
    void showPane(QWidget *view);
    void fitWindowToPane();
    bool windowShouldClose();
    void windowWillClose();
    void updateHotkeyEditingMode();

    std::unique_ptr<QWidget> mWindow;
    KLPreferenceTopBar *mTopBar = nullptr;
    QStackedLayout *mActiveContentView = nullptr;
    std::unique_ptr<KLAudioDeviceRemoval> mRemoval;
    KLShortCutKeyFieldEditor *mFieldEditor = nullptr;
    KLGeneralPreferences *mGeneral = nullptr;
    KLCapturingPreferences *mCapturing = nullptr;
    KLRecordPreferences *mRecord = nullptr;
    KLShortCutPreferences *mShortCut = nullptr;
    KLPreferenceExportController *mPreferenceExportController = nullptr;
    KLPreferenceShareController *mPreferenceShareController = nullptr;
    KLPreferenceDataPrivacyController *mDataPrivacyController = nullptr;
    bool mIsVisible = false;
    bool mIsClosing = false;
    qint32 mVideoRecordingConfig = 0;
    std::function<void(bool)> mCloseHandler;
    std::vector<platform::ObserverToken> mObservers;
};
