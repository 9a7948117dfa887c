#include "helper/recording/KLRecordingAssistantCameraOptions.h"

#include "RecordingLog.h"
#include "helper/recording/KLCameraPreviewView.h"
#include "helper/recording/KLRecordingAssistantBuilder.h"
#include "helper/recording/KLRecordingAssistantValues.h"
#include "helper/recording/KLWebcamRecorder.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceList.h"
#include "shared/ui/KLCustomCameraCheckBoxCell.h"
#include "shared/ui/KLRecordDropDown.h"
#include "shared/ui/KLStringDrawing.h"

#include "platform/ui/Button.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Values = KLRecordingAssistantValues;

constexpr QSize kCameraPreviewSize(240, 180);
constexpr qreal kDisabledAlpha = 0.6;
const QString kToggleCameraAction = QStringLiteral("toggleRecordCamera:");

QLabel *sectionTitle(const char *key, QWidget *parent)
{
    auto *title = new QLabel(KLRecordingAssistantBuilder::text(key), parent);
    title->setObjectName(QStringLiteral("sectionTitle"));
    return title;
}

void selectData(QComboBox *popup, const QVariant &data)
{
    const QSignalBlocker quiet(popup);
    popup->setCurrentIndex(std::max(0, popup->findData(data)));
}

bool isChecked(const platform::Button *box)
{
    return box->state() == platform::Button::kOnState;
}

platform::Button *cameraCheckBox(QWidget *parent)
{
    auto *box = new platform::Button(parent);
    box->setButtonType(platform::Button::Type::Switch);
    box->setBordered(false);
    box->setAlignment(platform::TextAlignment::Left);
    box->setCell(std::make_unique<KLCustomCameraCheckBoxCell>());
    // The font its title keeps while disabled.
    box->setFont(KLStringDrawing::systemFontOfSize(KLCustomCameraCheckBoxCell::kDisabledTitlePointSize));
    box->setTitle(KLRecordingAssistantBuilder::text("RecordCamera"));
    box->setMinimumSize(box->intrinsicContentSize().toSize());
    box->setGraphicsEffect(new QGraphicsOpacityEffect(box));
    return box;
}

} // namespace

KLRecordingAssistantCameraOptions::KLRecordingAssistantCameraOptions(QWidget *page, QVariantMap &recordInfo, Environment environment)
    : mRecordInfo(recordInfo), mEnvironment(std::move(environment)), mOutlets(build(page)), mAlert(mOutlets.recordFPSAlertView, mOutlets.cameraAlertPlace, mOutlets.frameRateAlertPlace)
{
    if (!mEnvironment.is4KSystem)
        mEnvironment.is4KSystem = &QFAppleDevice::is4KSystem;
    const Outlets &o = mOutlets;
    declareAction(kToggleCameraAction, [this](QObject *) { toggleRecordCamera(isChecked(mOutlets.cameraCheckbox)); });
    o.cameraCheckbox->setAction(kToggleCameraAction);
    o.cameraCheckbox->setTarget(this);
    QObject::connect(o.cameraPopup, &QComboBox::activated, this, [this](int index) { selectCamera(index); });
    QObject::connect(o.mRecordFPSOptionsPopup, &QComboBox::activated, this, [this](int index) { selectFPS(index); });
    QObject::connect(o.mRecordCodecOptionsPopup, &QComboBox::activated, this, [this](int index) { selectCodec(index); });
    KLExtDeviceList &devices = KLExtDeviceList::externalDeviceList();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mConnections = center.addObserver(kWebCamConnectionNotification, &devices, [this](const platform::Notification &) { updateCameraUI(); });
    mDisconnections = center.addObserver(kWebCamDisconnectionNotification, &devices, [this](const platform::Notification &) { updateCameraUI(); });
    selectData(o.mRecordFPSOptionsPopup, recordingsettings::kFramesPerSecond.read());
    selectData(o.mRecordCodecOptionsPopup, recordingsettings::kCompressionType.read());
    updateCameraUI();
}

KLRecordingAssistantCameraOptions::~KLRecordingAssistantCameraOptions()
{
    stopCameraCapture();
}

KLRecordingAssistantCameraOptions::Outlets KLRecordingAssistantCameraOptions::build(QWidget *page)
{
    Outlets o;
    o.section = new QFrame(page);
    o.section->setObjectName(QStringLiteral("box"));
    auto *column = new QVBoxLayout(o.section);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(6);
    column->addWidget(sectionTitle("CameraSectionTitle", o.section));
    o.cameraCheckbox = cameraCheckBox(o.section);
    column->addWidget(o.cameraCheckbox);
    o.recordFPSAlertView = new QFrame(o.section);
    o.recordFPSAlertView->setObjectName(QStringLiteral("fpsAlert"));
    auto *alertColumn = new QVBoxLayout(o.recordFPSAlertView);
    alertColumn->setContentsMargins(8, 6, 8, 6);
    auto *alert = new QLabel(KLRecordingAssistantBuilder::text("RecordFPSAlert"), o.recordFPSAlertView);
    alert->setWordWrap(true);
    alert->setObjectName(QStringLiteral("info"));
    alertColumn->addWidget(alert);
    o.cameraAlertPlace = KLRecordFPSAlert::makePlace(o.section);
    column->addWidget(o.cameraAlertPlace);
    o.cameraPopup = new KLRecordDropDown(o.section);
    column->addWidget(o.cameraPopup);
    o.cameraContainerView = new KLCameraPreviewView(o.section);
    o.cameraContainerView->setFixedSize(kCameraPreviewSize);
    o.cameraContainerView->hide();
    column->addWidget(o.cameraContainerView, 0, Qt::AlignHCenter);
    buildFrameRateRows(o);
    return o;
}

void KLRecordingAssistantCameraOptions::buildFrameRateRows(Outlets &o)
{
    auto *column = static_cast<QVBoxLayout *>(o.section->layout());
    column->addWidget(sectionTitle("FrameRateSectionTitle", o.section));
    o.mRecordFPSOptionsPopup = new QComboBox(o.section);
    for (const int rate : { 15, 24, 30, kHighFrameRate })
        o.mRecordFPSOptionsPopup->addItem(KLRecordingAssistantBuilder::text("FramesPerSecond").arg(rate), rate);
    column->addWidget(o.mRecordFPSOptionsPopup);
    o.frameRateAlertPlace = KLRecordFPSAlert::makePlace(o.section);
    column->addWidget(o.frameRateAlertPlace);
    o.mRecordCodecOptionsPopup = new QComboBox(o.section);
    o.mRecordCodecOptionsPopup->addItem(KLRecordingAssistantBuilder::text("CodecH264"), 0);
    o.mRecordCodecOptionsPopup->addItem(KLRecordingAssistantBuilder::text("CodecPhotoJPEG"), 1);
    column->addWidget(o.mRecordCodecOptionsPopup);
}

void KLRecordingAssistantCameraOptions::updateCameraUI()
{
    const Outlets &o = mOutlets;
    const KLExtDeviceList &devices = KLExtDeviceList::externalDeviceList();
    o.cameraCheckbox->setState(mRecordInfo.contains(Values::kCameraKey) ? platform::Button::kOnState : platform::Button::kOffState);
    {
        const QSignalBlocker quiet(o.cameraPopup);
        o.cameraPopup->clear();
        // Phones (type 4) are listed after the cameras; none is offered here.
        for (const int type : { int(KLExtDeviceList::kCamera), int(KLExtDeviceList::kPhone) }) {
            for (int index = 0; index < devices.deviceCountForType(type); ++index) {
                const QString name = devices.deviceNameAtIndex(index, type).value_or(QString());
                if (!name.isEmpty())
                    o.cameraPopup->addItem(name, devices.deviceIdAtIndex(index, type).value_or(QString()));
            }
        }
    }
    const bool any = o.cameraPopup->count() > 0;
    o.cameraCheckbox->setEnabled(any);
    if (!any) {
        o.cameraCheckbox->setState(platform::Button::kOffState);
        // No camera left: the next assistant must not switch one on.
        if (mRecordInfo.remove(Values::kCameraKey) > 0)
            hideCameraPreview(false);
    }
    static_cast<QGraphicsOpacityEffect *>(o.cameraCheckbox->graphicsEffect())->setOpacity(any ? 1.0 : kDisabledAlpha);
    o.cameraPopup->setEnabled(isChecked(o.cameraCheckbox));
    const int chosen = o.cameraPopup->findData(mRecordInfo.value(Values::kCameraKey));
    if (chosen >= 0) {
        o.cameraPopup->setCurrentIndex(chosen);
    } else if (any) {
        o.cameraPopup->setCurrentIndex(0);
        if (isChecked(o.cameraCheckbox))
            selectCamera(0);
    }
}

void KLRecordingAssistantCameraOptions::toggleRecordCamera(bool on)
{
    // A desktop session may always use its cameras: no permission to ask.
    mOutlets.cameraPopup->setEnabled(on);
    if (!on) {
        mRecordInfo.remove(Values::kCameraKey);
        hideCameraPreview(false);
        return;
    }
    showCamera();
}

void KLRecordingAssistantCameraOptions::toggleCamera()
{
    mOutlets.cameraPopup->setEnabled(isChecked(mOutlets.cameraCheckbox));
    if (isChecked(mOutlets.cameraCheckbox))
        showCamera();
}

void KLRecordingAssistantCameraOptions::showCamera()
{
    resetFPSMenu();
    fillCameraInfo();
    QTimer::singleShot(0, this, [this] { showCameraPreview(); });
}

void KLRecordingAssistantCameraOptions::showCameraPreview()
{
    if (!isChecked(mOutlets.cameraCheckbox))
        return;
    mSeparator = kPreviewSeparator;
    mOutlets.cameraContainerView->show();
    startCameraCapture();
}

void KLRecordingAssistantCameraOptions::hideCameraPreview(bool keepSession)
{
    if (!keepSession)
        stopCameraCapture();
    mSeparator = kClosedSeparator;
    mOutlets.cameraContainerView->hide();
    mOutlets.cameraContainerView->clear();
    resetFPSMenu();
}

void KLRecordingAssistantCameraOptions::fillCameraInfo()
{
    const QString id = mOutlets.cameraPopup->currentData().toString();
    if (!id.isEmpty())
        mRecordInfo.insert(Values::kCameraKey, id);
}

void KLRecordingAssistantCameraOptions::selectCamera(int index)
{
    mOutlets.cameraPopup->setCurrentIndex(index);
    fillCameraInfo();
    restartCameraCapture();
}

void KLRecordingAssistantCameraOptions::startCameraCapture()
{
    stopCameraCapture();
    const std::optional<QFPlatformDevice> camera
        = KLExtDeviceList::externalDeviceList().deviceWithId(mRecordInfo.value(Values::kCameraKey).toString(), KLExtDeviceList::kCamera);
    if (!camera) {
        // Neither a camera nor anything else that gives pictures: the preview stays empty.
        qCInfo(lcRecording) << "no camera to preview under" << mRecordInfo.value(Values::kCameraKey).toString();
        return;
    }
    mRecorder = std::make_shared<KLWebcamRecorder>(*camera, mEnvironment.microphone ? mEnvironment.microphone() : std::nullopt, QSize(640, 480));
    mRecorder->startTutorialVideoStreaming(mOutlets.cameraContainerView);
}

void KLRecordingAssistantCameraOptions::stopCameraCapture()
{
    if (!mRecorder)
        return;
    mRecorder->stopRunningCaptureSession();
    mRecorder.reset();
}

void KLRecordingAssistantCameraOptions::restartCameraCapture()
{
    if (!mRecorder)
        return;
    stopCameraCapture();
    startCameraCapture();
}

bool KLRecordingAssistantCameraOptions::warnsAbout4K() const
{
    return KLUserDefaults::boolForKey(kCustomRecordingKey) && mEnvironment.is4KSystem();
}

void KLRecordingAssistantCameraOptions::selectFPS(int index)
{
    const int rate = mOutlets.mRecordFPSOptionsPopup->itemData(index).toInt();
    recordingsettings::kFramesPerSecond.write(rate);
    if (warnsAbout4K() && isChecked(mOutlets.cameraCheckbox)) {
        if (rate == kHighFrameRate)
            mAlert.putupRecordAlert(KLRecordFPSAlert::FrameRateRow);
        else
            mAlert.removeRecordAlert();
    }
}

void KLRecordingAssistantCameraOptions::selectCodec(int index)
{
    recordingsettings::kCompressionType.write(mOutlets.mRecordCodecOptionsPopup->itemData(index).toInt());
}

void KLRecordingAssistantCameraOptions::resetFPSMenu()
{
    if (!warnsAbout4K())
        return;
    if (!isChecked(mOutlets.cameraCheckbox)) {
        mAlert.removeRecordAlert();
        return;
    }
    if (mOutlets.mRecordFPSOptionsPopup->currentData().toInt() == kHighFrameRate
        && mOutlets.mRecordFPSOptionsPopup->findData(kHighFrameRate) >= 0)
        mAlert.putupRecordAlert(KLRecordFPSAlert::CameraRow);
}
