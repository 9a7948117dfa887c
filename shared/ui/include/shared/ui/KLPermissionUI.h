#pragma once

#include "platform/system/Workspace.h"
#include "platform/ui/Responder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class KLImageView;
class KLSeperatorView;
class QScrollArea;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// Told when the guidance window has closed.
class KLPermissionUIDelegate
{
public:
    virtual ~KLPermissionUIDelegate() = default;
    virtual void windowDidClose() = 0;
};

// The kinds of session that need access to a device.
enum KLPermissionSessionType : qint32 {
    kScreenRecordingSession = 0,
    kCameraRecordingSession = 1,
    kPhoneScreenRecordingSession = 2,
};

// The guidance windows that tell the user how to give the programs access to
// the screen, the microphone, the computer's audio and the camera on this
// desktop, and open the settings that matter where there are any: one window
// for screen recording (what to allow, then how to start the program again),
// one for camera and phone recording sessions.
//
// Media types: 1 microphone, 2 computer audio, 3 both, 4 camera, 5 microphone
// and camera, 6 computer audio and camera, 7 all three, 8 screen, 9 screen and
// microphone, 10 screen and computer audio, 11 screen, microphone and computer
// audio, 12 screen and camera, 15 screen, computer audio and camera; any other
// is a screen capture. The trigger of camera and phone sessions picks the
// texts that ask for access (1) or those that tell what cannot be recorded
// without it (0).
class KLPermissionUI : public QObject, public platform::Responder
{
    Q_OBJECT
public:
    KLPermissionUI();
    ~KLPermissionUI() override;

    qint32 sessionType() const { return mSessionType; }
    void setSessionType(qint32 type) { mSessionType = type; }
    qint32 mediaType() const { return mMediaType; }
    void setMediaType(qint32 type) { mMediaType = type; }
    qint32 permissionTrigger() const { return mPermissionTrigger; }
    void setPermissionTrigger(qint32 trigger) { mPermissionTrigger = trigger; }
    // Not owned.
    void setDelegate(KLPermissionUIDelegate *delegate) { mDelegate = delegate; }

    // Sets the window of the session type up and shows it; other types show
    // nothing. False when nothing was shown.
    bool showWindow();
    // The settings panel the settings button opens; none for devices whose
    // access the desktop has no setting for.
    std::optional<platform::SettingsPanel> settingsPanel() const;
    void openSystemPreferences();

    // The window shown now; null when none is.
    QWidget *shownWindow() const { return mObservedWindow; }
    // What the windows show (for the tests and the gallery).
    QWidget *singlePermissionWindow() const { return mSingleWindow; }
    QWidget *doublePreferenceWindow() const { return mDoubleWindow; }
    platform::Label *permissionLabel(int number) const;
    platform::Label *headerLabel(int number) const;
    KLImageView *permissionImageView(int number) const;
    platform::Button *settingsButton() const;

    // The media type's picture and the two lines of guidance.
    struct ScreenTexts
    {
        QString imageName;
        QString firstLine;
        QString secondLine;
    };
    static ScreenTexts screenRecordingTexts(qint32 mediaType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSingleWindow();
    void buildDoubleWindow();
    void setupUIForScreenRecording();
    void setupUIForDeviceSession();
    void showAlreadyPermissionProvidedInfo();
    void layOutSingleWindow();
    void layOutDoubleWindow();
    void present(QWidget *window);

    qint32 mSessionType = 0;
    qint32 mMediaType = 0;
    qint32 mPermissionTrigger = 0;
    KLPermissionUIDelegate *mDelegate = nullptr;
    bool mShowsAlreadyProvidedInfo = false;

    QPointer<QWidget> mSingleWindow;
    QPointer<QWidget> mDoubleWindow;
    QPointer<QScrollArea> mScrollView;
    QPointer<platform::View> mCustomContentView;
    QPointer<platform::View> mDoubleContentView;
    QPointer<KLSeperatorView> mSeperatorLine;
    QPointer<platform::Label> mPermissionLabels[8];
    QPointer<platform::Label> mHeaderLabels[3];
    QPointer<platform::Label> mGotoLabel;
    QPointer<KLImageView> mPermissionImageViews[4];
    QPointer<platform::Button> mSystemPreferences;
    QPointer<platform::Button> mSystemPreferencesButton;
    QPointer<QWidget> mObservedWindow;
};
