#include "app/defaults/KLRecordPreferences.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLCountDownField.h"
#include "app/defaults/KLCountDownText.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kCountDowntimerForRecording = QStringLiteral("CountDowntimerForRecording");
constexpr int kFramesPerSecond[] = { 10, 15, 24, 25, 30, 60 };

} // namespace

KLRecordPreferences::KLRecordPreferences(QObject *parent)
    : QObject(parent)
{
    buildView();
}

KLRecordPreferences::~KLRecordPreferences()
{
    delete mView.data();
}

void KLRecordPreferences::buildView()
{
    mView = new QWidget;
    mView->setObjectName(QStringLiteral("Record Settings"));
    auto *layout = new QVBoxLayout(mView);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);
    auto *grid = new QGridLayout;
    mFramesPerSecPopUpForVideoRecordLabel = preferenceLabel(localizedPreferenceString(QStringLiteral("FramesPerSecond")));
    mFramesPerSecPopUpForVideoRecord = new QComboBox;
    for (const int rate : kFramesPerSecond)
        mFramesPerSecPopUpForVideoRecord->addItem(QString::number(rate), rate);
    mFramesPerSecPopUpForVideoRecordLabel->setBuddy(mFramesPerSecPopUpForVideoRecord);
    grid->addWidget(mFramesPerSecPopUpForVideoRecordLabel, 0, 0);
    grid->addWidget(mFramesPerSecPopUpForVideoRecord, 0, 1, Qt::AlignLeft);
    grid->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("VideoCodec"))), 1, 0);
    mVideoCodec = preferenceTextField();
    mVideoCodec->setAccessibleName(localizedPreferenceString(QStringLiteral("VideoCodec")));
    mVideoCodec->setText(QStringLiteral("H.264"));
    mVideoCodec->setReadOnly(true);
    mVideoCodec->setFixedWidth(80);
    grid->addWidget(mVideoCodec, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    connect(mFramesPerSecPopUpForVideoRecord, &QComboBox::activated, this, [this] {
        recordingsettings::kFramesPerSecond.write(mFramesPerSecPopUpForVideoRecord->currentData().toInt());
        KLUserDefaults::synchronize();
    });

    mVideoRecordingScaleDownPreferenceStateControl = preferenceCheckBox(localizedPreferenceString(QStringLiteral("ScaleDownVideoRecording")));
    layout->addWidget(mVideoRecordingScaleDownPreferenceStateControl);
    connect(mVideoRecordingScaleDownPreferenceStateControl, &QCheckBox::clicked, this, [](bool on) {
        recordingsettings::kScaleDown.write(on);
    });

    auto *countDown = new QHBoxLayout;
    mRecordAfterButton = preferenceCheckBox(localizedPreferenceString(QStringLiteral("Record after some time")));
    mCountDown = new KLCountDownField(KLCountDownText::kRecordingMinimum);
    mCountDown->setFieldName(mRecordAfterButton->text());
    countDown->addWidget(mRecordAfterButton);
    countDown->addWidget(mCountDown);
    countDown->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("Seconds"))));
    countDown->addStretch(1);
    layout->addLayout(countDown);
    connect(mRecordAfterButton, &QCheckBox::clicked, this, [this](bool on) {
        mCountDown->setEnabled(on);
        KLUserDefaults::synchronize();
    });
    connect(mCountDown, &KLCountDownField::valueCommitted, this, [](int value) {
        KLUserDefaults::setInteger(value, kCountDowntimerForRecording);
        KLUserDefaults::synchronize();
    });
    layout->addStretch(1);
}

void KLRecordPreferences::initializeRecordPreferenceSettings(qint32 recordingConfiguration)
{
    mVideoRecordingScaleDownPreferenceStateControl->setChecked(recordingsettings::kScaleDown.read());
    const bool offersFrameRate = recordingConfiguration == 0;
    mFramesPerSecPopUpForVideoRecord->setVisible(offersFrameRate);
    mFramesPerSecPopUpForVideoRecordLabel->setVisible(offersFrameRate);
    if (offersFrameRate)
        mFramesPerSecPopUpForVideoRecord->setCurrentIndex(
            mFramesPerSecPopUpForVideoRecord->findData(int(recordingsettings::kFramesPerSecond.read())));
    mCountDown->setEnabled(true);
    qint64 seconds = KLUserDefaults::integerForKey(kCountDowntimerForRecording);
    if (seconds < KLCountDownText::kRecordingMinimum || seconds > KLCountDownText::kMaximum) {
        seconds = KLCountDownText::kRecordingMinimum;
        KLUserDefaults::setInteger(seconds, kCountDowntimerForRecording);
    }
    mCountDown->setValue(int(seconds));
}

void KLRecordPreferences::adaptToScreen(bool highResolution)
{
    mVideoRecordingScaleDownPreferenceStateControl->setVisible(highResolution);
}
