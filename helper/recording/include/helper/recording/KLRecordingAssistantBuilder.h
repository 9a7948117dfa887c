#pragma once

#include <QString>

class KLRecordingAssistantWIndow;
class KLRightPivotLevelIndicator;
class KLRecordSettingsScroller;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QWidget;

// The controls of the recording assistant ("KelvanoRecordingAssistant"),
// by the names the assistant reaches them under.
struct KLRecordingAssistantOutlets
{
    KLRecordingAssistantWIndow *mRecordingAssistant = nullptr;
    QWidget *mView = nullptr;
    QToolButton *closeButton = nullptr;
    QScrollArea *recordScrollView = nullptr;
    KLRecordSettingsScroller *scroller = nullptr;
    QWidget *pageViewOne = nullptr;
    // Microphone and computer audio.
    QCheckBox *mRecordAudioFromCheckBox = nullptr;
    QComboBox *mAudioPopUp = nullptr;
    KLRightPivotLevelIndicator *mAudioLevelIndicator = nullptr;
    KLRightPivotLevelIndicator *mAudioLevelLeftChannelIndicator = nullptr;
    KLRightPivotLevelIndicator *mAudioLevelRightChannelIndicator = nullptr;
    QCheckBox *mRecordSystemAudioCheckBox = nullptr;
    QLabel *webinarinfoLabel = nullptr;
    // Cursor and frames.
    QCheckBox *mRecordCursorCheckBox = nullptr;
    QCheckBox *mHeightlightCursorCheckBox = nullptr;
    QCheckBox *mRemoveDuplicateFrame = nullptr;
    QCheckBox *mAspectRationCheckBox = nullptr;
    // Duration.
    QCheckBox *mRecordDurationCheckBox = nullptr;
    QWidget *mRecordDurationContainerView = nullptr;
    QLineEdit *mHourField = nullptr;
    QLineEdit *mMinutesField = nullptr;
    QLineEdit *mSecondsField = nullptr;
    QSpinBox *mHourFieldStepper = nullptr;
    QSpinBox *mMinutesFieldStepper = nullptr;
    QSpinBox *mSecondsFieldStepper = nullptr;
    // Start.
    QWidget *bottomRecordingBar = nullptr;
    QPushButton *mStartRecordingButton = nullptr;
    QPushButton *singleScreenRecordButton = nullptr;
};

// Builds the assistant's window with its settings page, its meters and its
// start buttons, in the assistant's dark look: white titles, grey boxes,
// the start button in the brand's blue.
class KLRecordingAssistantBuilder
{
public:
    static constexpr int kWidth = 320;

    static KLRecordingAssistantOutlets build();
    // The text of the recording's string table.
    static QString text(const QString &key);
    static QString text(const char *key) { return text(QString::fromLatin1(key)); }

private:
    static QWidget *audioSection(KLRecordingAssistantOutlets &outlets);
    static QWidget *optionsSection(KLRecordingAssistantOutlets &outlets);
    static QWidget *durationSection(KLRecordingAssistantOutlets &outlets);
    static QWidget *startBar(KLRecordingAssistantOutlets &outlets);
};
