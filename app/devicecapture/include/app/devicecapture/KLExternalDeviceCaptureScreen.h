#pragma once

#include <QLabel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QSizeF>
#include <QToolButton>

#include <functional>
#include <optional>

class KLInteractiveView;
class KLVolumeSlider;
class KLWebCamRecordingPanel;
class KLWebCamView;
class QPropertyAnimation;
class QWidget;

// The screen of a device-capture session ("KLExternalDeviceCapture"), built
// in code: the rounded capture area with the live picture, a scope bar along
// its top edge with the camera's name and the elapsed time, a black error
// view for no device, a black cover while the session connects that shrinks
// onto the video, and the floating record panel (record, photo, microphone,
// recording volume, Done). The screen places its views; what they do is the controller's.
class KLExternalDeviceCaptureScreen : public QObject
{
public:
    static constexpr int kScopeBarHeight = 40;
    static constexpr int kPanelHeight = 44;
    static constexpr int kPlaceholderShrinkMilliseconds = 300;
    static constexpr int kScopeBarMilliseconds = 350;

    KLExternalDeviceCaptureScreen();
    ~KLExternalDeviceCaptureScreen() override;

    QWidget *contentView() const { return mContentView; }
    KLInteractiveView *contentBaseView() const { return mContentBaseView; }
    QWidget *scopeBar() const { return mScopeBar; }
    QWidget *previewContainer() const { return mPreviewContainer; }
    KLWebCamView *devicePreview() const { return mDevicePreview; }
    QWidget *errorView() const { return mErrorView; }
    QWidget *placeholderView() const { return mPlaceholder; }
    KLWebCamRecordingPanel *recordPanel() const { return mRecordPanel; }
    QToolButton *recordButton() const { return mRecordButton; }
    QToolButton *captureButton() const { return mCaptureButton; }
    QWidget *snapshotSeparator() const { return mSnapshotSeparator; }
    QToolButton *audioMenuButton() const { return mAudioMenuButton; }
    QPushButton *doneButton() const { return mDoneButton; }
    KLVolumeSlider *volumeSlider() const { return mVolumeSlider; }
    QLabel *videoRecordedTimeLabel() const { return mTimeLabel; }
    // The camera's name in the scope bar.
    void setDeviceName(const QString &name);

    // The scope bar slides in or out of view; the completion runs when it is there.
    void setHiddenScopeBar(bool hidden, bool animated, std::function<void()> completion);
    void showErrorView(bool shown);
    // Shown at once; hidden by shrinking onto the video of that size.
    void showPlaceholderView(bool shown, bool animated, const QSizeF &videoSize);
    // The record panel's origin in the content base view; none: the default
    // place, centred near the bottom of the picture.
    void setRecordPanelOrigin(const std::optional<QPointF> &origin);
    QRectF previewFrameInContentBase() const;
    // Shows the record button as the recording's stop button, or as the record button.
    void setRecordingLook(bool recording);
    // Lays out the capture area again (after a resize).
    void layoutViews();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScopeBar();
    void buildRecordPanel();
    QToolButton *panelButton(const QString &image, const QString &toolTip);

    QPointer<QWidget> mContentView;
    QPointer<KLInteractiveView> mContentBaseView;
    QPointer<QWidget> mScopeBar;
    QPointer<QWidget> mPreviewContainer;
    QPointer<KLWebCamView> mDevicePreview;
    QPointer<QWidget> mErrorView;
    QPointer<QWidget> mPlaceholder;
    QPointer<KLWebCamRecordingPanel> mRecordPanel;
    QPointer<QToolButton> mRecordButton;
    QPointer<QToolButton> mCaptureButton;
    QPointer<QWidget> mSnapshotSeparator;
    QPointer<QToolButton> mAudioMenuButton;
    QPointer<QPushButton> mDoneButton;
    QPointer<KLVolumeSlider> mVolumeSlider;
    QPointer<QLabel> mTimeLabel;
    QPointer<QLabel> mDeviceNameLabel;
    QPointer<QPropertyAnimation> mScopeBarSlide;
    QPointer<QPropertyAnimation> mPlaceholderShrink;
    std::optional<QPointF> mPanelOrigin;
    bool mScopeBarHidden = true;
};
