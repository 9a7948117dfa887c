/*
 * Runs the settings panel shown before a recording and the steps from its start to the recording
 * itself. The controls edit one map, mRecordInfo, which is loaded in the constructor, mirrored
 * into the controls by updateUI, saved when the panel is removed and at last handed to the
 * delegate. A start passes through runCountDown, the count-down window, its shrinking and a short
 * delay to startRecordingNow, which acts once. Level metering follows the chosen microphone
 * through one listener and one timer, and a change of devices rebuilds the list and repeats
 * updateUI.
 */
#include "helper/recording/KLRecordingAssistant.h"

#include "RecordingLog.h"
#include "helper/recording/KLAudioLevelListener.h"
#include "helper/recording/KLRecordCountDown.h"
#include "helper/recording/KLRecordingAssistantAnimationWindow.h"
#include "helper/recording/KLRecordingAssistantCameraOptions.h"
#include "helper/recording/KLRecordingAssistantDesktopOptions.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"
#include "helper/recording/KLRecordingDuration.h"
#include "helper/recording/KLRightPivotLevelIndicator.h"
#include "helper/recording/KLWebcamRecorder.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceList.h"
#include "shared/utilities/KLAudioDriverHandler.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/StringFormat.h"
#include "platform/sound/SoundDeviceDirectory.h"
#include "platform/sound/SoundServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

using Values = KLRecordingAssistantValues;

// Vertical margin in pixels kept around the duration row when it is scrolled into view.
constexpr int kDurationRowOnSpacing = 57;

// How the recording is stopped: with the stop hot key the user set.
QString stopRecordingMessage()
{
    // Without a stored hot key table the shortcut stays empty, and the message is still formatted
    // with it.
    const std::optional<KLHotKeyTable> hotKeys = KLHotKeyTable::stored();
    const QString shortcut = hotKeys ? hotKeys->record(KLHotKeyActions::kStopVideoRecording).shortcutString() : QString();
    const QString format = platform::Bundle::mainBundle().localizedString(QStringLiteral("StopRecordingMessage"), QString(), QStringLiteral("Recording"));
    return platform::formatString(format, { shortcut });
}

bool isOn(const QVariantMap &values, const QString &key)
{
    return Values::isOn(values, key);
}

// Mirrors a stored value into a box without running its toggled handler, which would write the
// record info again and, for the microphone, restart the camera capture.
void setChecked(QCheckBox *box, bool on)
{
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

} // namespace

// The order of the steps matters. populateAudioList fills the device list in which
// setdefaultRecordInfo may look up the system audio device. The controls are connected before
// mCameraOptions exists, so nothing in between may toggle a box: recordAudio uses the camera
// options without a check.
KLRecordingAssistant::KLRecordingAssistant(KLRecordingPanelDelegate &delegate, bool showRecordingButton, Environment environment)
    : mDelegate(delegate), mEnvironment(std::move(environment)), mOutlets(KLRecordingAssistantBuilder::build()), mWindow(mOutlets.mRecordingAssistant), mInputDeviceList(std::make_unique<AudioDeviceList>(true)), mStartSteps(std::make_unique<QObject>())
{
    // Exactly one of the two buttons is shown, and eventFilter goes by that when it picks the
    // delegate call for Return.
    mOutlets.mStartRecordingButton->setVisible(!showRecordingButton);
    mOutlets.singleScreenRecordButton->setVisible(showRecordingButton);
    populateAudioList();
    setdefaultRecordInfo();
    connectControls();
    mCameraOptions = std::make_unique<KLRecordingAssistantCameraOptions>(
        mOutlets.pageViewOne, mRecordInfo, KLRecordingAssistantCameraOptions::Environment { {}, [this] { return chosenMicrophone(); } });
    mDesktopOptions = std::make_unique<KLRecordingAssistantDesktopOptions>(mOutlets.pageViewOne, mDelegate);
    // The camera below the sound, the desktop below the pointer's options, above the duration.
    auto *sections = static_cast<QVBoxLayout *>(mOutlets.pageViewOne->layout());
    // The builder leaves sound, pointer and duration at 0, 1 and 2. Inserting at 1 moves the
    // pointer to 2 and the duration to 3, so the desktop then goes in at 3, just before the
    // duration. With the two lines swapped it would land below the duration.
    sections->insertWidget(1, mCameraOptions->outlets().section);
    sections->insertWidget(3, mDesktopOptions->outlets().section);
    mDesktopOptions->prepareDesktopHideUI();
    mAudioLevelMeterTimer.setInterval(kMeterIntervalMs);
    QObject::connect(&mAudioLevelMeterTimer, &QTimer::timeout, this, [this] { updateAudioLevel(); });
    // If the directory cannot be opened the panel still works with the devices found above, but it
    // does not follow later changes.
    if (platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory()) {
        mDeviceDirectory = std::move(directory.value());
        mDeviceDirectory->setEventHandler([this](const platform::SoundDeviceEvent &event) {
            // A device that came or went; a change of state (a stream started on
            // one) is none. Rebuilt after the server's report has been handled,
            // as the rebuild ends and opens streams.
            if (event.kind == platform::SoundDeviceEvent::DeviceAdded || event.kind == platform::SoundDeviceEvent::DeviceRemoved)
                QTimer::singleShot(0, this, [this] { updateDeviceList(); });
        });
    }
    // Installed on the application, the filter sees a key before the focused widget does.
    QCoreApplication::instance()->installEventFilter(this);
}

KLRecordingAssistant::~KLRecordingAssistant()
{
    // The application object may already be gone when the assistant is destroyed at exit.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // The handler captures this, so it is cleared before the members it uses are destroyed.
    if (mDeviceDirectory)
        mDeviceDirectory->setEventHandler({});
    if (mAudioLevelListener)
        mAudioLevelListener->stopListening([] {});
}

// A clock given in the environment drives the count-down and the delays before the start; the
// level meter keeps its own QTimer.
platform::Clock &KLRecordingAssistant::clock() const
{
    return mEnvironment.clock ? *mEnvironment.clock : platform::Clock::steady();
}

// The boxes are wired to toggled, which also fires when code changes them, so updateUI has to go
// through the quiet setChecked. The pop-up is wired to activated, which fires only for a user's
// choice, so setCurrentIndex needs no such care.
void KLRecordingAssistant::connectControls()
{
    const KLRecordingAssistantOutlets &o = mOutlets;
    QObject::connect(o.closeButton, &QToolButton::clicked, this, [this] { mDelegate.cancelRecordingSession(); });
    QObject::connect(o.mStartRecordingButton, &QPushButton::clicked, this, [this] { mDelegate.continueRecording(); });
    QObject::connect(o.singleScreenRecordButton, &QPushButton::clicked, this, [this] { mDelegate.startRecording(); });
    QObject::connect(o.mRecordAudioFromCheckBox, &QCheckBox::toggled, this, [this](bool on) { recordAudio(on); });
    QObject::connect(o.mRecordSystemAudioCheckBox, &QCheckBox::toggled, this, [this](bool on) { recordSystemAudio(on); });
    QObject::connect(o.mRecordCursorCheckBox, &QCheckBox::toggled, this, [this](bool on) { recordMouseCursor(on); });
    QObject::connect(o.mHeightlightCursorCheckBox, &QCheckBox::toggled, this,
                     [this](bool on) { setOption(Values::kHeighlightMouseCursorKey, on); });
    QObject::connect(o.mRemoveDuplicateFrame, &QCheckBox::toggled, this, [this](bool on) { setOption(Values::kRemoveDuplicateFrameKey, on); });
    QObject::connect(o.mAudioPopUp, &QComboBox::activated, this, [this](int index) { selectAudioDevice(index); });
    connectDurationControls();
}

void KLRecordingAssistant::connectDurationControls()
{
    const KLRecordingAssistantOutlets &o = mOutlets;
    QObject::connect(o.mRecordDurationCheckBox, &QCheckBox::toggled, this, [this](bool on) { setRecordingDuration(on); });
    for (const auto &[field, stepper] : { std::pair(o.mHourField, o.mHourFieldStepper), std::pair(o.mMinutesField, o.mMinutesFieldStepper),
                                          std::pair(o.mSecondsField, o.mSecondsFieldStepper) }) {
        // textEdited fires for typing but not for setText, so readRecordingDuration can rewrite
        // the field without calling itself.
        QObject::connect(field, &QLineEdit::textEdited, this, [this] { readRecordingDuration(); });
        // The fields are what is read, so a stepper's new value is first copied into its field and
        // then all three fields are read together. When the field already shows the value there is
        // nothing to do.
        QObject::connect(stepper, &QSpinBox::valueChanged, this, [this, field = field](int value) {
            if (field->text() == QString::number(value))
                return;
            field->setText(QString::number(value));
            readRecordingDuration();
        });
    }
}

// Options are kept as the integers 1 and 0. An option that is off stays in the map with 0, unlike
// the duration, whose key is removed.
void KLRecordingAssistant::setOption(const QString &key, bool on)
{
    mRecordInfo.insert(key, qint64(on ? 1 : 0));
}

// --- The record info --------------------------------------------------------------------------

void KLRecordingAssistant::setdefaultRecordInfo()
{
    mRecordInfo = Values::completed(Values::load());
    // With system audio on, the device is looked up in the list just built, and its id replaces
    // the loaded one.
    if (isOn(mRecordInfo, Values::kRecordSystemAudioKey))
        recordComputerAudio();
}

void KLRecordingAssistant::recordComputerAudio()
{
    const QByteArray name = KLAppInfo::audioDeviceName().toUtf8();
    // The UTF-8 bytes are held in a local variable, so the pointer stays valid during the lookup.
    const AudioDeviceID device = mInputDeviceList->deviceIdForName(name.constData());
    const QString uid = mInputDeviceList->getDeviceUIDForDeviceWithId(device);
    if (!uid.isEmpty())
        mRecordInfo.insert(Values::kSystemAudioDeviceUidKey, uid);
    // The id is written whatever the lookup gave, while the uid above is replaced only by one that
    // is not empty.
    mRecordInfo.insert(Values::kSystemAudioDeviceIdKey, qint64(device));
}

void KLRecordingAssistant::saveRecordInfoToUserDefaults() const
{
    Values::save(mRecordInfo);
}

// Brings controls, metering and camera in line with mRecordInfo. As the boxes are set quietly,
// their handlers do not run, and what depends on them, such as enabled states and the level meter,
// has to be set here as well.
void KLRecordingAssistant::updateUI()
{
    const KLRecordingAssistantOutlets &o = mOutlets;
    setChecked(o.mRecordAudioFromCheckBox, isOn(mRecordInfo, Values::kRecordAudioKey));
    setChecked(o.mHeightlightCursorCheckBox, isOn(mRecordInfo, Values::kHeighlightMouseCursorKey));
    setChecked(o.mRemoveDuplicateFrame, isOn(mRecordInfo, Values::kRemoveDuplicateFrameKey));
    const bool installed = KLAudioDriverHandler::isDriverInstalled();
    if (!installed)
        KLUserDefaults::setBool(false, QStringLiteral("PixmosaDeviceInstalled"));
    // Without the driver the box shows off, while the entry in mRecordInfo keeps its value.
    setChecked(o.mRecordSystemAudioCheckBox, installed && isOn(mRecordInfo, Values::kRecordSystemAudioKey));
    o.webinarinfoLabel->setEnabled(o.mRecordSystemAudioCheckBox->isChecked());
    setChecked(o.mRecordCursorCheckBox, isOn(mRecordInfo, Values::kCaptureMouseCursorKey));
    o.mHeightlightCursorCheckBox->setEnabled(isOn(mRecordInfo, Values::kCaptureMouseCursorKey));
    setChecked(o.mAspectRationCheckBox, isOn(mRecordInfo, Values::kApplyAspectRatioKey));
    // A negative index means that no microphone can be selected. The box is then cleared and
    // disabled, the pop-up is disabled, and the test of the box further down ends the metering.
    // This is why the box is settled before it is read.
    const int index = Values::selectMicrophone(mRecordInfo, mMicrophones);
    o.mRecordAudioFromCheckBox->setEnabled(index >= 0);
    if (index < 0)
        setChecked(o.mRecordAudioFromCheckBox, false);
    else
        o.mAudioPopUp->setCurrentIndex(index);
    o.mAudioPopUp->setEnabled(index >= 0 && o.mRecordAudioFromCheckBox->isChecked());
    if (o.mRecordAudioFromCheckBox->isChecked())
        startListeningDevice(index);
    else
        stopListening();
    // The duration has no option of its own: the presence of its key is what counts as on. The box
    // must be set before updateDurationcontainerView, which reads the box and not the map.
    setChecked(o.mRecordDurationCheckBox, mRecordInfo.contains(Values::kRecordingDurationKey));
    updateDurationcontainerView();
    mCameraOptions->updateCameraUI();
    // toggleCamera is called only while the camera options hold no recorder, so a repeated
    // updateUI does not toggle a running one.
    if (!mCameraOptions->externalDeviceRecorder())
        mCameraOptions->toggleCamera();
}

// Runs after a device was added or removed. The list is rebuilt first, because the index that
// updateUI selects refers to mMicrophones.
void KLRecordingAssistant::updateDeviceList()
{
    populateAudioList();
    // The old device's metering ends here; updateUI starts it again on whichever microphone is
    // selected now.
    if (isOn(mRecordInfo, Values::kRecordAudioKey) && isVisible())
        stopListening();
    updateUI();
}

// --- Audio ----------------------------------------------------------------------------------

void KLRecordingAssistant::populateAudioList()
{
    mInputDeviceList->BuildList();
    // A sink's monitor plays back what the computer plays: no microphone.
    AudioDeviceList outputs(false);
    outputs.BuildList();
    // Holds the ids of the outputs, so that an input with the same id can be told apart as a
    // monitor.
    std::set<AudioDeviceID> sinks;
    for (const AudioDeviceList::Device &sink : outputs.GetList())
        sinks.insert(sink.mID);
    mMicrophones.clear();
    const QSignalBlocker quiet(mOutlets.mAudioPopUp);
    mOutlets.mAudioPopUp->clear();
    // Rows of the pop-up and entries of mMicrophones stay in step, so a row number serves as an
    // index. With inputs 4, 7 and 9 and an output 7, device 7 is skipped, 4 becomes row 0 and 9
    // becomes row 1.
    for (const AudioDeviceList::Device &device : mInputDeviceList->GetList()) {
        if (sinks.count(device.mID))
            continue;
        mMicrophones.append({ QString::fromUtf8(device.mName), device.mID, device.mUID, device.mChannels });
        mOutlets.mAudioPopUp->addItem(mMicrophones.last().name, int(mMicrophones.size() - 1));
    }
    // This row has no entry in mMicrophones. Its index 0 therefore fails the range checks of
    // selectAudioDevice and startListeningDevice.
    if (mMicrophones.isEmpty())
        mOutlets.mAudioPopUp->addItem(KLRecordingAssistantBuilder::text(QStringLiteral("NoMicrophone")));
}

void KLRecordingAssistant::selectAudioDevice(int index)
{
    if (index < 0 || index >= mMicrophones.size())
        return;
    // The choice is stored before the camera capture restarts, because chosenMicrophone, which the
    // camera options can call, answers from mRecordInfo.
    Values::setMicrophone(mRecordInfo, mMicrophones.at(index));
    stopListening();
    startListeningDevice(index);
    mCameraOptions->restartCameraCapture();
}

void KLRecordingAssistant::recordAudio(bool on)
{
    mOutlets.mAudioPopUp->setEnabled(on);
    // Set before the capture restarts, for the same reason as in selectAudioDevice: a microphone
    // switched off must already read as none.
    setOption(Values::kRecordAudioKey, on);
    mCameraOptions->restartCameraCapture();
    // This session's microphones need no permission.
    if (on)
        startListeningDevice(mOutlets.mAudioPopUp->currentIndex());
    else
        stopListening();
}

void KLRecordingAssistant::recordSystemAudio(bool on)
{
    mOutlets.webinarinfoLabel->setEnabled(on);
    if (on && !KLAudioDriverHandler::isDriverInstalled()) {
        // The virtual device comes first: the session gives way to its set-up.
        setChecked(mOutlets.mRecordSystemAudioCheckBox, false);
        updateUI();
        mDelegate.abortRecordingSessionForDevicInstallRequest();
        // Leaving here keeps the system audio option in mRecordInfo as it was before the click.
        return;
    }
    // Switching off only clears the option; the device's uid and id stay in the map.
    setOption(Values::kRecordSystemAudioKey, on);
    if (on)
        recordComputerAudio();
}

// The highlight box is disabled along with the pointer but keeps its own setting, which counts
// again when the pointer is switched back on.
void KLRecordingAssistant::recordMouseCursor(bool on)
{
    setOption(Values::kCaptureMouseCursorKey, on);
    mOutlets.mHeightlightCursorCheckBox->setEnabled(on);
}

// Points the level meter at the microphone in the given row. An index outside mMicrophones, such
// as -1 or the row shown when there is no microphone, changes nothing.
void KLRecordingAssistant::startListeningDevice(int index)
{
    if (index < 0 || index >= mMicrophones.size())
        return;
    const Values::Microphone &microphone = mMicrophones.at(index);
    // One channel uses the single meter, two or more use the left and right pair. updateAudioLevel
    // later reads this visibility to know which levels to fetch.
    mOutlets.mAudioLevelIndicator->setVisible(microphone.channels <= 1);
    mOutlets.mAudioLevelLeftChannelIndicator->setVisible(microphone.channels > 1);
    mOutlets.mAudioLevelRightChannelIndicator->setVisible(microphone.channels > 1);
    // The previous listener is stopped before the assignment below destroys it, so one device at a
    // time is metered.
    if (mAudioLevelListener)
        mAudioLevelListener->stopListening([] {});
    mAudioLevelListener = std::make_unique<KLAudioLevelListener>();
    // A failure is only logged: the record info is untouched and the microphone stays chosen.
    if (!mAudioLevelListener->listenForDevice(microphone.id))
        qCInfo(lcRecording).noquote() << "the level of" << microphone.name << "cannot be metered";
    mAudioLevelMeterTimer.start();
}

void KLRecordingAssistant::stopListening()
{
    // With the timer stopped no further reading arrives, so the meters are set to zero by hand;
    // otherwise the last level would stay on show.
    mAudioLevelMeterTimer.stop();
    for (KLRightPivotLevelIndicator *meter :
         { mOutlets.mAudioLevelIndicator, mOutlets.mAudioLevelLeftChannelIndicator, mOutlets.mAudioLevelRightChannelIndicator })
        meter->setDoubleValue(0);
    // The listener is stopped but kept until startListeningDevice replaces it.
    if (mAudioLevelListener)
        mAudioLevelListener->stopListening([] {});
}

// Called on each tick of the meter timer. A level is taken as a share of the meter's maximum: with
// a maxValue of 20, a level of 0.5 shows as 10.
void KLRecordingAssistant::updateAudioLevel()
{
    if (!mAudioLevelListener)
        return;
    KLRightPivotLevelIndicator *mono = mOutlets.mAudioLevelIndicator;
    // isHidden tells whether the meter itself was hidden, whatever the state of its window.
    // isVisible would not do, as it is false for each meter while the window is not shown.
    if (mono->isHidden()) {
        mOutlets.mAudioLevelLeftChannelIndicator->setDoubleValue(mOutlets.mAudioLevelLeftChannelIndicator->maxValue()
                                                                 * mAudioLevelListener->peakPowerLevel(0));
        // Channels 0 and 1 feed the pair; further channels of a device are not shown.
        mOutlets.mAudioLevelRightChannelIndicator->setDoubleValue(mOutlets.mAudioLevelRightChannelIndicator->maxValue()
                                                                  * mAudioLevelListener->peakPowerLevel(1));
        return;
    }
    mono->setDoubleValue(mono->maxValue() * mAudioLevelListener->peakPower());
}

// --- Duration ---------------------------------------------------------------------------------

void KLRecordingAssistant::setRecordingDuration(bool on)
{
    // The fields and steppers are enabled before the duration is read, because
    // readRecordingDuration may move the focus and a disabled field does not take it.
    for (QSpinBox *stepper : { mOutlets.mHourFieldStepper, mOutlets.mMinutesFieldStepper, mOutlets.mSecondsFieldStepper })
        stepper->setEnabled(on);
    for (QLineEdit *field : { mOutlets.mHourField, mOutlets.mMinutesField, mOutlets.mSecondsField })
        field->setEnabled(on);
    if (on)
        readRecordingDuration();
    else
        mRecordInfo.remove(Values::kRecordingDurationKey);
    updateDurationcontainerView();
}

// Shows or hides the duration row to match its box, so callers set the box first.
void KLRecordingAssistant::updateDurationcontainerView()
{
    const bool on = mOutlets.mRecordDurationCheckBox->isChecked();
    // When the row is already in the wanted state nothing happens. Without this, each updateUI
    // would take the focus back to the minutes.
    if (mOutlets.mRecordDurationContainerView->isHidden() == !on)
        return;
    mOutlets.mRecordDurationContainerView->setVisible(on);
    mOutlets.mRecordDurationCheckBox->setText(KLRecordingAssistantBuilder::text(
        on ? QStringLiteral("Stop_Recording_Automatically_After_Text") : QStringLiteral("Stop_Recording_Automatically_Text")));
    if (on) {
        mOutlets.mMinutesField->setFocus();
        // Puts the cursor behind the last digit without selecting the text.
        mOutlets.mMinutesField->end(false);
        mOutlets.recordScrollView->ensureWidgetVisible(mOutlets.mRecordDurationContainerView, 0, kDurationRowOnSpacing);
    }
}

// Turns the three texts into numbers, normalises them together, writes the result back to fields
// and steppers, and stores the total. It runs on each edit, so what is shown and what is stored
// stay the same.
void KLRecordingAssistant::readRecordingDuration()
{
    const KLRecordingAssistantOutlets &o = mOutlets;
    const KLRecordingDuration::Normalised shown
        = KLRecordingDuration::normalise(KLRecordingDuration::fieldValue(o.mHourField->text()), KLRecordingDuration::fieldValue(o.mMinutesField->text()),
                                         KLRecordingDuration::fieldValue(o.mSecondsField->text()));
    const std::pair<QLineEdit *, QSpinBox *> rows[] = { { o.mHourField, o.mHourFieldStepper },
                                                        { o.mMinutesField, o.mMinutesFieldStepper },
                                                        { o.mSecondsField, o.mSecondsFieldStepper } };
    const int values[] = { shown.hours, shown.minutes, shown.seconds };
    for (int row = 0; row < 3; ++row) {
        rows[row].first->setText(QString::number(values[row]));
        // A stepper reports setValue as a change, which would call this method again with the rows
        // half written, so its signals are held back.
        const QSignalBlocker quiet(rows[row].second);
        rows[row].second->setValue(values[row]);
    }
    // Normalising can ask for the focus to move. Hours is told apart, and a field other than Hours
    // leads to the minutes.
    if (shown.focus != KLRecordingDuration::Field::None) {
        QLineEdit *focus = shown.focus == KLRecordingDuration::Field::Hours ? o.mHourField : o.mMinutesField;
        focus->setFocus();
        focus->end(false);
    }
    // A total of zero means no limit. The key is then removed, and as updateUI goes by its
    // presence, the box shows off the next time the controls are mirrored.
    if (shown.total != 0)
        mRecordInfo.insert(Values::kRecordingDurationKey, float(shown.total));
    else
        mRecordInfo.remove(Values::kRecordingDurationKey);
}

// --- Presenting -------------------------------------------------------------------------------

void KLRecordingAssistant::putupPanelAtPoint(const QPointF &centre)
{
    // runCountDown empties this tool tip, so it is set again each time the panel is put up.
    mOutlets.mStartRecordingButton->setToolTip(KLRecordingAssistantBuilder::text(QStringLiteral("Start_Recording")));
    // Kept for the count-down window, which appears centred on the same point.
    mCenterPoint = centre;
    // The whole page when the display has room for it; it scrolls otherwise.
    const QScreen *screen = QGuiApplication::screenAt(centre.toPoint());
    // The panel may fill four fifths of the available height, or 600 pixels when no screen lies at
    // the point. With 1000 pixels available, room is 800; if title and bar take 80, the scroll
    // area gets at most 720. A page of 500 then gets 502 and does not scroll.
    const int room = screen ? screen->availableGeometry().height() * 4 / 5 : 600;
    const int chrome = int(KLValue::titleBarHeight()) + mOutlets.bottomRecordingBar->sizeHint().height();
    mOutlets.recordScrollView->setFixedHeight(std::min(mOutlets.pageViewOne->sizeHint().height() + 2, room - chrome));
    // The size has to be final before the window is centred on the point.
    mWindow->adjustSize();
    mOutlets.mRecordingAssistant->centreOn(centre);
    // The controls are filled in before the window is shown, so it never appears with the
    // builder's starting values.
    updateUI();
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    qCInfo(lcRecording).noquote() << "the recording assistant shows";
}

bool KLRecordingAssistant::isVisible() const
{
    return mWindow->isVisible();
}

void KLRecordingAssistant::bringToFront()
{
    mWindow->raise();
    mWindow->activateWindow();
}

// The point must be in global coordinates, as frameGeometry is. A hidden panel contains no point.
bool KLRecordingAssistant::pointInRect(const QPointF &globalPoint) const
{
    return isVisible() && QRectF(mWindow->frameGeometry()).contains(globalPoint);
}

QRectF KLRecordingAssistant::frame() const
{
    return QRectF(mWindow->frameGeometry());
}

void KLRecordingAssistant::removeRecordingAssistant()
{
    // Visibility is asked before the window is hidden below; afterwards the answer would be no.
    if (isVisible() && isOn(mRecordInfo, Values::kRecordAudioKey))
        stopListening();
    mAudioLevelMeterTimer.stop();
    // The settings are saved whether the panel goes because of a start or a cancel.
    saveRecordInfoToUserDefaults();
    mWindow->hide();
}

// Clears away whichever window is up. The panel's settings are saved only when the panel itself is
// still visible; once it has given way to the count-down, only that window is hidden.
void KLRecordingAssistant::removePanel()
{
    mCameraOptions->stopCameraCapture();
    if (isVisible())
        removeRecordingAssistant();
    else if (mAnimationWindow && mAnimationWindow->isVisible())
        removeAnimationWindow();
    // The count-down's digit callback uses mAnimationWindow without a check, so the count-down
    // must not outlive the window.
    mAnimation.reset();
    mAnimationWindow.reset();
}

// --- The start --------------------------------------------------------------------------------

void KLRecordingAssistant::runCountDown()
{
    // Once startRecordCountDown has raised this flag, a second call is ignored.
    if (mAnimationWindowIsVisible)
        return;
    mOutlets.mStartRecordingButton->setToolTip(QString());
    // The delegate can refuse. That is asked before the preview is stopped, so a refusal leaves
    // the camera as it is.
    if (!mDelegate.willStartRecording())
        return;
    // The preview's session gives way to the recording's.
    mCameraOptions->stopCameraCapture();
    prepareCamera();
    startRecordCountDown();
}

// The camera chosen to record beside the screen starts now, so that its
// pictures come before the recording does; the microphone, when it records,
// goes into the camera's movie.
void KLRecordingAssistant::prepareCamera()
{
    // A recorder made earlier is kept, and without a chosen camera there is nothing to prepare.
    if (mExternalDeviceRecorder || !mRecordInfo.contains(Values::kCameraKey))
        return;
    KLExtDeviceList &devices = KLExtDeviceList::externalDeviceList();
    const QString chosen = mRecordInfo.value(Values::kCameraKey).toString();
    // A chosen camera that the list does not know gives way to the default one.
    const QString cameraId = devices.isDevice(chosen, KLExtDeviceList::kCamera)
        ? chosen
        : devices.defaultDeviceIdOfType(KLExtDeviceList::kCamera).value_or(QString());
    const std::optional<QFPlatformDevice> camera = devices.deviceWithId(cameraId, KLExtDeviceList::kCamera);
    // The recording goes on without the camera: mExternalDeviceRecorder stays empty, and
    // startRecordingNow then leaves the capture session out of the info.
    if (!camera) {
        qCWarning(lcRecording) << "no camera to record beside the screen";
        return;
    }
    // The microphone is the screen movie's: the camera's movie is its picture alone.
    auto recorder = std::make_shared<KLWebcamRecorder>(*camera, std::nullopt);
    recorder->startTutorialCaptureSession();
    mExternalDeviceRecorder = recorder;
}

// Answers for the camera options. There is no microphone when sound is switched off, whatever
// device is still stored in the map.
std::optional<QFPlatformDevice> KLRecordingAssistant::chosenMicrophone() const
{
    if (!Values::isOn(mRecordInfo, Values::kRecordAudioKey))
        return std::nullopt;
    return KLExtDeviceList::externalDeviceList().deviceWithId(mRecordInfo.value(Values::kDeviceUidKey).toString(), KLExtDeviceList::kAudio);
}

void KLRecordingAssistant::startRecordCountDown()
{
    // Raised before anything is scheduled, so that a repeated start is stopped even when the count
    // is 0 and no window appears.
    mAnimationWindowIsVisible = true;
    // Counts from 3 when the user defaults hold no value.
    const int count = int(KLUserDefaults::valueForKey(kCountDownKey, qint64(3)).toLongLong());
    mAnimation = std::make_unique<KLRecordCountDown>(clock());
    if (count < 1) {
        // Nothing to count: the recording starts at once.
        clock().after(std::chrono::milliseconds(kStartDelayMs), mStartSteps.get(), [this] { startRecordingNow(); });
        return;
    }
    mAnimationWindow = std::make_unique<KLRecordingAssistantAnimationWindow>([this] { cancelLater(); });
    // The message is set before the window is centred, because a long text widens it.
    mAnimationWindow->setMessage(stopRecordingMessage());
    mAnimationWindow->centreOn(mCenterPoint);
    mAnimationWindow->show();
    mAnimationWindow->raise();
    mAnimationWindow->activateWindow();
    // Digits go to the window while the count runs; its end starts the shrinking, from which the
    // recording follows.
    mAnimation->start(
        count, [this](int digit) { mAnimationWindow->setTimeString(QString::number(digit)); }, [this] { startAnimationWindowAnimation(); });
}

// Picks where the count-down window shrinks to: the status item if it has a usable rectangle, else
// a square of 24 pixels in the screen's top right corner. On a screen of 1920 by 1080 at the
// origin, topRight is 1919, 0, so the square starts at 1895, 0.
QRect KLRecordingAssistant::shrinkTarget(const QRect &statusItem, const QRect &primaryScreen)
{
    if (statusItem.isValid() && !statusItem.isEmpty())
        return statusItem;
    return QRect(primaryScreen.topRight() - QPoint(24, 0), QSize(24, 24));
}

void KLRecordingAssistant::startAnimationWindowAnimation()
{
    // A window hidden by a cancel ends the sequence here, so no recording follows.
    if (!mAnimationWindow || !mAnimationWindow->isVisible())
        return;
    const QRect tray = mEnvironment.statusItemRect ? mEnvironment.statusItemRect() : QRect();
    const QScreen *primary = QGuiApplication::primaryScreen();
    mAnimationWindow->shrinkInto(shrinkTarget(tray, primary ? primary->geometry() : QRect()));
    // Waits as long as the shrinking takes. If the window object has gone by then, the session is
    // cancelled instead of started.
    clock().after(std::chrono::milliseconds(KLRecordingAssistantAnimationWindow::kShrinkMs), mStartSteps.get(), [this] {
        if (!mAnimationWindow) {
            mDelegate.cancelRecordingSession();
            return;
        }
        removeAnimationWindow();
        // After the window is hidden the start waits a further kStartDelayMs, the same delay as
        // when there is nothing to count.
        clock().after(std::chrono::milliseconds(kStartDelayMs), mStartSteps.get(), [this] { startRecordingNow(); });
    });
}

// Only hides the window; the object itself stays until removePanel resets it or the assistant is
// destroyed.
void KLRecordingAssistant::removeAnimationWindow()
{
    if (mAnimationWindow)
        mAnimationWindow->hide();
}

void KLRecordingAssistant::startRecordingNow()
{
    // However many steps lead here, the delegate hears of the start once.
    if (mStarted)
        return;
    mStarted = true;
    // The key mirrors this start's camera. It is removed when there is none, so an earlier entry
    // in the map cannot be passed on.
    if (mExternalDeviceRecorder)
        mRecordInfo.insert(Values::kCaptureSessionKey, QVariant::fromValue(mExternalDeviceRecorder));
    else
        mRecordInfo.remove(Values::kCaptureSessionKey);
    // The info now shares ownership of the recorder, so it lives on after the assistant gives up
    // its own share.
    mExternalDeviceRecorder.reset();
    mDelegate.didStartRecordingWithInfo(mRecordInfo);
}

void KLRecordingAssistant::cancelLater()
{
    if (mAnimationWindow)
        mAnimationWindow->hide();
    // The count-down is dropped along with the hidden window. Should its end still arrive,
    // startAnimationWindowAnimation returns because the window is not visible.
    mAnimation.reset();
    // This runs inside the window's own cancel handler, and the delegate's cancel may take down
    // that window and the assistant. Queuing the call lets the handler return first, and Qt drops
    // it if mStartSteps is destroyed before then.
    QMetaObject::invokeMethod(
        mStartSteps.get(), [this] { mDelegate.cancelRecordingSession(); }, Qt::QueuedConnection);
}

bool KLRecordingAssistant::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes to the focus and then up to its parents: it is looked at once.
    QObject *receiver = QGuiApplication::focusObject();
    // Without a focus object the panel's window is the expected receiver. The widget test must
    // come before the cast, which is valid only for widgets, and keys meant for other windows pass
    // untouched.
    if (event->type() != QEvent::KeyPress || !isVisible() || watched != (receiver ? receiver : mWindow.get()) || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != mWindow.get())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // A key that acted here goes no further: the button that has the focus
    // would act on it a second time (a Record that starts, then its close
    // button or its own click again).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A button that is hidden or disabled is not triggered; if that holds for both, the key
        // travels on as usual.
        if (mOutlets.singleScreenRecordButton->isVisible() && mOutlets.singleScreenRecordButton->isEnabled()) {
            mDelegate.startRecording();
            return true;
        }
        if (mOutlets.mStartRecordingButton->isVisible() && mOutlets.mStartRecordingButton->isEnabled()) {
            mDelegate.continueRecording();
            return true;
        }
    } else if (key == Qt::Key_Escape) {
        mDelegate.cancelRecordingSession();
        return true;
    }
    // False lets Qt deliver the key normally, such as a digit typed into a duration field.
    return false;
}
