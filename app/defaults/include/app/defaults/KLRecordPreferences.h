#pragma once

#include <QObject>
#include <QPointer>

class KLCountDownField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The Record pane: the frame rate of recordings, recording at reduced
// resolution, the codec (H.264, shown only) and the countdown before a
// recording starts (3 to 20 seconds; a stored value outside is put right
// when the pane loads).
class KLRecordPreferences : public QObject
{
    Q_OBJECT
public:
    explicit KLRecordPreferences(QObject *parent = nullptr);
    ~KLRecordPreferences() override;

    QWidget *view() const { return mView; }
    // With configuration 1 the frame rate is not offered.
    void initializeRecordPreferenceSettings(qint32 recordingConfiguration);
    void adaptToScreen(bool highResolution);

    QCheckBox *scaleDownCheckBox() const { return mVideoRecordingScaleDownPreferenceStateControl; }
    QComboBox *framesPerSecondPopUp() const { return mFramesPerSecPopUpForVideoRecord; }
    QCheckBox *recordAfterButton() const { return mRecordAfterButton; }
    KLCountDownField *countDown() const { return mCountDown; }
    QLineEdit *codecField() const { return mVideoCodec; }

private:
    void buildView();

    // The pane's view, which the pane owns; the window may have deleted it first.
    QPointer<QWidget> mView;
    QCheckBox *mVideoRecordingScaleDownPreferenceStateControl = nullptr;
    QComboBox *mFramesPerSecPopUpForVideoRecord = nullptr;
    QLabel *mFramesPerSecPopUpForVideoRecordLabel = nullptr;
    QLineEdit *mVideoCodec = nullptr;
    QCheckBox *mRecordAfterButton = nullptr;
    KLCountDownField *mCountDown = nullptr;
};
