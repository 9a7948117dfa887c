#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KLAudioViewController;
class KLBackGroundAudioTrack;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

// The audio page's background music: a box that switches it on and off,
// the pop-up of the movie's sound files (files that have gone are not
// listed), the import of a file (a first-time notice, the question whether
// to replace the current music, one alert naming the files that are media
// of the movie already), and its volume, mute, fades and loop. Every change
// goes to the page's audio property delegate; the controls are read back
// from the model whenever the music changes, comes or goes. Main thread.
class KLBackgroundMusicSection
{
public:
    static constexpr int kDataHeight = 264;
    static inline const QString kSelectAudioTrack = QStringLiteral("Select Audio Track");

    explicit KLBackgroundMusicSection(KLAudioViewController &page);
    ~KLBackgroundMusicSection();

    QWidget *headerView();
    QWidget *dataView();

    // The controls from the model.
    void reload();
    void startObserving();
    void stopObserving();
    void didAddTimelineObjects(const platform::Notification &notification);
    void didRemoveTimelineObjects(const platform::Notification &notification);
    void triggerMute();
    void triggerLoop();

    QCheckBox *checkButton() const { return mCheckButton; }
    QComboBox *popUp() const { return mPopUp; }
    QSlider *volumeSlider() const { return mVolumeSlider; }
    QLineEdit *volumeField() const { return mVolumeField; }
    QCheckBox *muteButton() const { return mMuteButton; }
    QCheckBox *fadeInButton() const { return mFadeInButton; }
    QLineEdit *fadeInField() const { return mFadeInField; }
    QCheckBox *fadeOutButton() const { return mFadeOutButton; }
    QLineEdit *fadeOutField() const { return mFadeOutField; }
    QCheckBox *loopButton() const { return mLoopButton; }
    QPushButton *importButton() const { return mImportButton; }

    // The actions of the controls.
    void validateBgMusic(bool on);
    void applyBackGroundMusic(const QString &path);
    void changeVolumeFromSlider();
    void volumeFieldDidEndEditing();
    void fadeFieldDidEndEditing(bool fadeIn);
    void trackFade(bool fadeIn);
    void trackMute();
    void loopBgMusic();
    // The notice (until the user asked not to see it again), then the file dialog.
    void importAudios();
    void importURLs(const QStringList &paths);

private:
    void makeDataView();
    void connectControls();
    void validateBgMusicView(bool enabled);
    void refreshAudioList();
    void changeVolume(int percent);
    void removeBackGroundMusic();
    void documentDidChange();
    std::shared_ptr<KLBackGroundAudioTrack> music() const;
    void observe(const std::shared_ptr<KLBackGroundAudioTrack> &music);
    int maxFade() const;

    KLAudioViewController &mPage;
    QPointer<QWidget> mHeaderView;
    QPointer<QWidget> mDataView;
    QCheckBox *mCheckButton = nullptr;
    QComboBox *mPopUp = nullptr;
    QPushButton *mImportButton = nullptr;
    QSlider *mVolumeSlider = nullptr;
    QLineEdit *mVolumeField = nullptr;
    QCheckBox *mMuteButton = nullptr;
    QCheckBox *mFadeInButton = nullptr;
    QLineEdit *mFadeInField = nullptr;
    QLabel *mFadeInSecField = nullptr;
    QCheckBox *mFadeOutButton = nullptr;
    QLineEdit *mFadeOutField = nullptr;
    QLabel *mFadeOutSecField = nullptr;
    QCheckBox *mLoopButton = nullptr;
    // The music observed; its fades and loop as last shown are kept by each observer.
    std::vector<platform::ObserverToken> mObservers;
    QSet<QString> mKeyPathObserverStates;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};
