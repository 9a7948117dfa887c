#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class KLTrackPropertyNode;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The controls row of one audio track on the audio page: the volume slider
// and field in percent, mute, the fade-in and fade-out boxes with their
// seconds fields and labels, and the reset of a volume level. It shows
// nothing by itself: the page fills it from its node and answers its
// controls. Fields accept whole numbers only.
class KLTrackPropertyDataCellView : public QWidget
{
public:
    static constexpr int kHeight = 190;
    static constexpr int kHeightWithReset = 206;

    explicit KLTrackPropertyDataCellView(QWidget *parent = nullptr);

    // The row's name: the track's child index as text.
    QString representObject() const { return mRepresentObject; }
    void setRepresentObject(const QString &name) { mRepresentObject = name; }
    std::shared_ptr<KLTrackPropertyNode> owner() const { return mOwner.lock(); }
    void setOwner(const std::shared_ptr<KLTrackPropertyNode> &owner) { mOwner = owner; }
    qint64 trackIndex() const { return mRepresentObject.toLongLong(); }

    QSlider *volumeSlider() const { return mVolumeSlider; }
    QLineEdit *volumeField() const { return mVolumeField; }
    QCheckBox *muteBox() const { return mMuteBox; }
    QCheckBox *fadeInBox() const { return mFadeInBox; }
    QLineEdit *fadeInField() const { return mFadeInField; }
    QCheckBox *fadeOutBox() const { return mFadeOutBox; }
    QLineEdit *fadeOutField() const { return mFadeOutField; }
    QLabel *fadeInLabel() const { return mFadeInLabel; }
    QLabel *fadeOutLabel() const { return mFadeOutLabel; }
    QPushButton *resetButton() const { return mResetButton; }

    // A field of whole numbers, right-aligned.
    static QLineEdit *numberField(QWidget *parent);
    // A seconds field is editable exactly while its box is on; its label follows it.
    static void enableField(QLineEdit &field, QLabel &label, bool enabled);

private:
    QString mRepresentObject;
    std::weak_ptr<KLTrackPropertyNode> mOwner;
    QSlider *mVolumeSlider = nullptr;
    QLineEdit *mVolumeField = nullptr;
    QCheckBox *mMuteBox = nullptr;
    QCheckBox *mFadeInBox = nullptr;
    QLineEdit *mFadeInField = nullptr;
    QCheckBox *mFadeOutBox = nullptr;
    QLineEdit *mFadeOutField = nullptr;
    QLabel *mFadeInLabel = nullptr;
    QLabel *mFadeOutLabel = nullptr;
    QPushButton *mResetButton = nullptr;
};
