#pragma once

#include "shared/defaults/KLToolsPosition.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class KLAudioDeviceRemoval;
class KLChooseLibraryAction;
class KLCreateLibraryAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

inline const QString kAutomaticUpdateStatusChangedNotification = QStringLiteral("kAutomaticUpdateStatusChangedNotification");
inline const QString kAutoUpdateStatusKey = QStringLiteral("kAutoUpdateStatusKey");
// Whether the main application looks for a new version on its own (an integer, 1 on).
inline const QString kCheckForUpdates = QStringLiteral("CheckForUpdates");

// The General pane: the helper's status-menu item, its start at login (an XDG
// autostart entry), whether the helper, the output guard and the virtual audio
// device outlive the main application, the side of the tool side bar,
// automatic updates, pairing with the phone application, the library folder
// and the removal of the virtual audio device. Each control stores its setting the moment it changes; a change
// that leaves the stored value as it was does nothing.
class KLGeneralPreferences : public QObject
{
    Q_OBJECT
public:
    explicit KLGeneralPreferences(KLAudioDeviceRemoval &removal, QObject *parent = nullptr);
    ~KLGeneralPreferences() override;

    QWidget *view() const { return mView; }

    void initializeGeneralPreferenceSettings();
    // Shows or hides the option that hides the audio device on quit.
    void updateGeneralPreferenceDynamicDimension();

    void showKelvanoInMenuBarStausChanged();
    void launchKelvanoOnLogin();
    void runHelperAfterKelvanoQuit();
    void runHelperDaemonAfterKelvanoQuit();
    void hideDriverOnKelvanoQuit();
    void sideBarPositon(int column);
    void checkForUpdates();
    void allowPhonePairing();
    // Asks for the library folder in a sheet.
    void downloadLocation();
    // The end of that sheet: a folder the user may read and write is kept.
    void openPanelDidEnd(const QString &path, bool accepted);
    void resetDownloadLocation();
    void setPathString(const QString &path);
    // The library sheets: a new library package, or an existing one.
    void createNewLibrary();
    void chooseExistingLibrary();
    // The usage event of a created library.
    void createLibraryCount();
    // Which library sheet was opened last: 0 create, 1 choose, -1 none yet.
    int lastLibrarySheet() const { return mIndex; }

    QCheckBox *showInMenuBarCheckBox() const { return mShowKelvanoInMenuBarCheckbox; }
    QCheckBox *launchAtLoginCheckBox() const { return mLaunchKelvanoLoginCheckBox; }
    QCheckBox *runHelperAfterQuitCheckBox() const { return mRunAfterKelvano; }
    QCheckBox *runDaemonAfterQuitCheckBox() const { return mRunDaemonAfterKelvano; }
    QCheckBox *hideDriverOnQuitCheckBox() const { return mHideDriverOnQuit; }
    QCheckBox *checkForUpdatesCheckBox() const { return mCheckForUpdateCheckBox; }
    QCheckBox *phonePairingCheckBox() const { return mPhonePairingCheckBox; }
    QRadioButton *sideBarButton(int column) const;
    QLabel *downloadLocationField() const { return mDownloadLocationField; }
    QString downloadPath() const { return mDownloadPath; }

private:
    void buildView();
    void postToolsPosition();

    KLAudioDeviceRemoval &mRemoval;
    // The pane's view, which the pane owns; the window may have deleted it first.
    QPointer<QWidget> mView;
    QCheckBox *mShowKelvanoInMenuBarCheckbox = nullptr;
    QCheckBox *mLaunchKelvanoLoginCheckBox = nullptr;
    QCheckBox *mRunAfterKelvano = nullptr;
    QCheckBox *mRunDaemonAfterKelvano = nullptr;
    QCheckBox *mHideDriverOnQuit = nullptr;
    QButtonGroup *mToolPositionRadioBttn = nullptr;
    QCheckBox *mCheckForUpdateCheckBox = nullptr;
    QCheckBox *mPhonePairingCheckBox = nullptr;
    QLabel *mDownloadLocationField = nullptr;
    QString mDownloadPath;
    int mIndex = -1;
    std::unique_ptr<KLCreateLibraryAction> createLibraryAction;
    std::unique_ptr<KLChooseLibraryAction> chooseLibraryAction;
    bool mToolsPositionPending = false;
};
