#pragma once

#include "platform/capture/ScreenGrabber.h"

#include <QObject>
#include <QPointer>
#include <QString>

class KLCountDownField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

inline const QString kCountDownTimerChangedNotification = QStringLiteral("CountDownTimerChangedNotification");

// The Capturing pane: what a capture does (copy to the clipboard, click
// sound, flash, pointer, window shadow, keyboard tips, the magnifier, the
// previous selection, showing the program afterwards), how new documents are
// named (a prefix of at most 128 characters and a time stamp or a sequence
// number, with a live sample), the countdown of timed captures (1 to 20
// seconds), scaling high-resolution images on export and keeping web
// archives. Each control stores its setting the moment it changes.
class KLCapturingPreferences : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaximumPrefixLength = 128;
    // The user defaults key of the timed captures' countdown, in seconds.
    inline static const QString kCountDownTimerKey = QStringLiteral("CountDowntimer");

    explicit KLCapturingPreferences(QObject *parent = nullptr);
    ~KLCapturingPreferences() override;

    QWidget *view() const { return mView; }
    void initializeCapturingPreferenceSettings();
    // Hides the scale-down option on screens without high resolution.
    void adaptToScreen(bool highResolution);
    // The pointer option as the session's grabber allows: disabled, with the
    // reason beside it, where the grabber can neither draw the pointer in
    // nor leave it out (the desktop portal's pictures show it as the desktop
    // decides) or takes no pictures at all.
    void adaptToGrabber(platform::ScreenGrabber::Capabilities grabber);
    // Why the pointer option is disabled; hidden while it is not.
    QLabel *pointerNote() const { return mPointerNote; }

    // The check box that stores the key.
    QCheckBox *checkBox(const QString &key) const;
    QLineEdit *prefixField() const { return mPrefixField; }
    QCheckBox *appendTimeCheckBox() const { return mAppendTimeCheckbox; }
    QLabel *exampleFormatField() const { return mExampleFormatField; }
    KLCountDownField *countDown() const { return mCountDown; }

    void updateDocumentNamingConventionPrefixAndSample();
    void updateDocumentNameSampleWithPrefix(const QString &prefix, qint64 type);
    void handleDocumentNamingConventionChanged();

private:
    void buildView();
    void storeCountDown(int value);

    // The pane's view, which the pane owns; the window may have deleted it first.
    QPointer<QWidget> mView;
    QLineEdit *mPrefixField = nullptr;
    QCheckBox *mAppendTimeCheckbox = nullptr;
    QLabel *mExampleFormatField = nullptr;
    QLabel *mPointerNote = nullptr;
    KLCountDownField *mCountDown = nullptr;
};
