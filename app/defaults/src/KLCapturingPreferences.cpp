/*
 * Builds the pane of capture settings and writes each change to KLUserDefaults as it is made, so
 * there is no separate save step. A table of keys drives the check boxes: buildView() makes a box
 * per entry and names it by its key, and checkBox() finds it by that name when values are loaded
 * or the pane is adapted to the screen or grabber. The prefix field and the time stamp box share a
 * sample line, rebuilt from the prefix and the stored naming type. The constructor loads no
 * values; initializeCapturingPreferenceSettings() does.
 */
#include "app/defaults/KLCapturingPreferences.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLCountDownField.h"
#include "app/defaults/KLCountDownText.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kPrefixFormat = QStringLiteral("PrefixFormat");
const QString kDocumentNameType = QStringLiteral("DocumentNameType");
// With AP in the format, hh counts twelve hours: 15:04:09 ends the name in "03-04-09_PM".
const QString kTimeStampFormat = QStringLiteral("yyyy-MM-dd_hh-mm-ss_AP");

// The check boxes of the pane: key, title key, stored as a boolean rather than a state.
struct CheckBoxSetting
{
    // Serves both as the settings key and as the box's object name, so it must be unique in the
    // table.
    QString key;
    QString titleKey;
    // Reading and writing must both follow this flag: true uses boolForKey() and setBool(), false
    // an integer of 1 or 0.
    bool storedAsBoolean;
};

const QList<CheckBoxSetting> &checkBoxSettings()
{
    static const QList<CheckBoxSetting> settings = {
        { QStringLiteral("CopyCaptureToClipBoard"), QStringLiteral("CopyCaptureToClipBoard"), false },
        { QStringLiteral("PlayClickSound"), QStringLiteral("PlayClickSound"), false },
        { QStringLiteral("ShowFlashLight"), QStringLiteral("ShowFlashLight"), false },
        { QStringLiteral("CaptureMousePointer"), QStringLiteral("CaptureMousePointer"), false },
        { QStringLiteral("CaptureShadow"), QStringLiteral("CaptureShadow"), false },
        { QStringLiteral("ShowKeyBoardTips"), QStringLiteral("ShowKeyBoardTips"), false },
        { QStringLiteral("MagnifierEnabledState"), QStringLiteral("MagnifierEnabledState"), true },
        { QStringLiteral("RememberLastSelection"), QStringLiteral("RememberLastSelection"), false },
        { QStringLiteral("ShowKelvanoAfterCapture"), QStringLiteral("ShowAppAfterCaptureandRecording"), false },
        { QStringLiteral("ScaleDownImage"), QStringLiteral("ScaleDownImage"), false },
        { QStringLiteral("SaveWebArchiveState"), QStringLiteral("SaveWebArchiveState"), true },
    };
    return settings;
}

} // namespace

KLCapturingPreferences::KLCapturingPreferences(QObject *parent)
    : QObject(parent)
{
    buildView();
}

KLCapturingPreferences::~KLCapturingPreferences()
{
    // The view is made without a parent, so it is deleted here. If a parent it was given later has
    // already deleted it, the QPointer is null and the delete does nothing.
    delete mView.data();
}

void KLCapturingPreferences::buildView()
{
    mView = new QWidget;
    mView->setObjectName(QStringLiteral("Capturing"));
    auto *layout = new QVBoxLayout(mView);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(6);
    auto *boxes = new QGridLayout;
    int index = 0;
    for (const CheckBoxSetting &setting : checkBoxSettings()) {
        QCheckBox *box = preferenceCheckBox(formattedPreferenceString(setting.titleKey, { KLAppInfo::appName() }));
        box->setObjectName(setting.key);
        // Two boxes to a row in table order: index 3 goes to row 1, column 1, and the eleventh
        // entry, index 10, stands alone in row 5.
        boxes->addWidget(box, index / 2, index % 2);
        ++index;
        // The clicked signal comes from the user's click and not from setChecked(), so loading the
        // stored values writes nothing back.
        connect(box, &QCheckBox::clicked, this, [setting, box] {
            if (setting.storedAsBoolean) {
                KLUserDefaults::setBool(box->isChecked(), setting.key);
            } else {
                KLUserDefaults::setInteger(box->isChecked() ? 1 : 0, setting.key);
                KLUserDefaults::synchronize();
            }
        });
    }
    layout->addLayout(boxes);
    mPointerNote = preferenceLabel(QString(), 11);
    mPointerNote->setObjectName(QStringLiteral("CaptureMousePointerNote"));
    mPointerNote->hide();
    layout->addWidget(mPointerNote);

    layout->addSpacing(8);
    layout->addWidget(preferenceSectionTitle(localizedPreferenceString(QStringLiteral("DocumentNaming"))));
    auto *naming = new QHBoxLayout;
    mPrefixField = preferenceTextField();
    mPrefixField->setAccessibleName(localizedPreferenceString(QStringLiteral("DocumentNaming")));
    mAppendTimeCheckbox = preferenceCheckBox(localizedPreferenceString(QStringLiteral("AppendTimeStamp")));
    // Works on the style text the helper gave the box; if that holds no "13pt", the size stays as
    // it was.
    mAppendTimeCheckbox->setStyleSheet(mAppendTimeCheckbox->styleSheet().replace(QStringLiteral("13pt"), QStringLiteral("12pt")));
    naming->addWidget(mPrefixField, 1);
    naming->addWidget(mAppendTimeCheckbox);
    layout->addLayout(naming);
    mExampleFormatField = preferenceLabel(QString(), 11);
    layout->addWidget(mExampleFormatField);
    // Unlike clicked, textChanged also fires when code sets the text, so code that calls setText()
    // on this field blocks its signals first.
    connect(mPrefixField, &QLineEdit::textChanged, this,
            &KLCapturingPreferences::updateDocumentNamingConventionPrefixAndSample);
    connect(mAppendTimeCheckbox, &QCheckBox::clicked, this, &KLCapturingPreferences::handleDocumentNamingConventionChanged);

    layout->addSpacing(8);
    auto *countDown = new QHBoxLayout;
    QLabel *countDownLabel = preferenceLabel(localizedPreferenceString(QStringLiteral("CaptureCountDown")));
    countDownLabel->setWordWrap(false);
    countDown->addWidget(countDownLabel);
    mCountDown = new KLCountDownField(KLCountDownText::kCaptureMinimum);
    mCountDown->setFieldName(countDownLabel->text());
    countDown->addWidget(mCountDown);
    countDown->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("Seconds"))));
    countDown->addStretch(1);
    layout->addLayout(countDown);
    connect(mCountDown, &KLCountDownField::valueCommitted, this, &KLCapturingPreferences::storeCountDown);
    layout->addStretch(1);
}

// Gives null for a key outside the table. The callers here use the result unchecked, so they must
// pass a table key, and the view must still exist.
QCheckBox *KLCapturingPreferences::checkBox(const QString &key) const
{
    return mView->findChild<QCheckBox *>(key);
}

void KLCapturingPreferences::initializeCapturingPreferenceSettings()
{
    for (const CheckBoxSetting &setting : checkBoxSettings()) {
        // For a setting stored as an integer only 1 counts as on; a stored 2 would show the box
        // unchecked.
        const bool on = setting.storedAsBoolean ? KLUserDefaults::boolForKey(setting.key)
                                                : KLUserDefaults::integerForKey(setting.key) == 1;
        checkBox(setting.key)->setChecked(on);
    }
    mCountDown->setValue(int(KLUserDefaults::integerForKey(kCountDownTimerKey)));
    const QString prefix = KLUserDefaults::stringForKey(kPrefixFormat);
    {
        // Without the blocker, showing the stored prefix would run the edit handler and store it
        // again.
        const QSignalBlocker blocker(mPrefixField);
        mPrefixField->setText(prefix);
    }
    const qint64 type = KLUserDefaults::integerForKey(kDocumentNameType);
    mAppendTimeCheckbox->setChecked(type == 1);
    // Called directly because the blocked signal above left the sample line unchanged.
    updateDocumentNameSampleWithPrefix(prefix, type);
}

void KLCapturingPreferences::adaptToScreen(bool highResolution)
{
    // Changes only whether the box is seen; the stored setting is kept.
    checkBox(QStringLiteral("ScaleDownImage"))->setVisible(highResolution);
}

void KLCapturingPreferences::adaptToGrabber(platform::ScreenGrabber::Capabilities grabber)
{
    using platform::ScreenGrabber;
    const bool choosable = grabber.testFlag(ScreenGrabber::kGrabsPointer);
    // Only shown when the pointer is not choosable: a grabber that takes rectangles but not the
    // pointer gets the "ByDesktop" text, one that takes neither the "NoGrabs" text.
    const QString reasonKey = grabber.testFlag(ScreenGrabber::kGrabsRectangles) ? QStringLiteral("CaptureMousePointerByDesktop")
                                                                                : QStringLiteral("CaptureMousePointerNoGrabs");
    const QString reason = choosable ? QString() : localizedPreferenceString(reasonKey);
    QCheckBox *box = checkBox(QStringLiteral("CaptureMousePointer"));
    // The box keeps its check mark and its stored value while disabled; the reason stands both in
    // the tool tip and in the note.
    box->setEnabled(choosable);
    box->setToolTip(reason);
    mPointerNote->setText(reason);
    mPointerNote->setVisible(!choosable);
}

void KLCapturingPreferences::updateDocumentNamingConventionPrefixAndSample()
{
    QString prefix = mPrefixField->text();
    // Text typed or pasted past the limit is cut at its end and answered with a beep; a prefix of
    // exactly the limit passes unchanged.
    if (prefix.size() > kMaximumPrefixLength) {
        prefix.truncate(kMaximumPrefixLength);
        // Keeps the shortened text from calling this method again from within itself. The blocker
        // lasts to the end of this block.
        const QSignalBlocker blocker(mPrefixField);
        mPrefixField->setText(prefix);
        QApplication::beep();
    }
    updateDocumentNameSampleWithPrefix(prefix, KLUserDefaults::integerForKey(kDocumentNameType));
    KLUserDefaults::setObject(prefix, kPrefixFormat);
    KLUserDefaults::synchronize();
}

void KLCapturingPreferences::updateDocumentNameSampleWithPrefix(const QString &prefix, qint64 type)
{
    // The C locale keeps the digits and the AM or PM mark the same whatever the user's language.
    // For type 1 the sample ends in the current time; for other types prefix "Shot" gives "Shot1".
    const QString suffix = type == 1 ? QLocale::c().toString(QDateTime::currentDateTime(), kTimeStampFormat)
                                     : QStringLiteral("1");
    mExampleFormatField->setText(prefix + suffix);
}

void KLCapturingPreferences::handleDocumentNamingConventionChanged()
{
    // Must be stored before the update below, which reads the type back from the settings to
    // choose the sample's ending.
    KLUserDefaults::setInteger(mAppendTimeCheckbox->isChecked() ? 1 : 0, kDocumentNameType);
    KLUserDefaults::synchronize();
    updateDocumentNamingConventionPrefixAndSample();
}

void KLCapturingPreferences::storeCountDown(int value)
{
    // Stored before the notification is posted, so that an observer reading the key finds the new
    // value.
    KLUserDefaults::setInteger(value, kCountDownTimerKey);
    platform::NotificationCenter::defaultCenter().post(kCountDownTimerChangedNotification);
    KLUserDefaults::synchronize();
}
