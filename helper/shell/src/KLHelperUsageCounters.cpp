/*
 * Turns captures, recordings and the size of the library into named events with text properties
 * and passes them to mPost. A finished recording yields several events, built from its kind, its
 * length and the settings stored at that moment. The library is measured by a timer: a pool thread
 * adds up the file sizes, a future watcher brings the sum back, and a size class is posted if it
 * is not yet in the stored list. mMeasuringLibrarySize keeps a second measurement from starting
 * before the first has been delivered.
 */
#include "helper/shell/KLHelperUsageCounters.h"

#include "KLHelperDefaultsKeys.h"

#include "helper/recording/KLRecordingAssistantValues.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

const QString kCaptureAction = QStringLiteral("Capture Action");
const QString kRecordInfo = QStringLiteral("Record Info");
const QString kLibrarySize = QStringLiteral("Library Size");

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

bool settingIsOn(const QString &key)
{
    return KLUserDefaults::boolForKey(key);
}

// Hidden files and subfolders count, symbolic links do not. A file that vanishes during the walk
// adds 0, and a folder without files gives 0.
qint64 folderSize(const QString &path)
{
    qint64 bytes = 0;
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += QFileInfo(files.next()).size();
    return bytes;
}

} // namespace

KLHelperUsageCounters::KLHelperUsageCounters(Poster post)
    : mPost(std::move(post))
{
    // The watcher delivers this signal in its own thread, not in the pool thread, so the flag
    // needs no lock.
    connect(&mLibrarySizeWatcher, &QFutureWatcher<qint64>::finished, this,
            [this] {
                mMeasuringLibrarySize = false;
                reportLibrarySize(mLibrarySizeWatcher.result());
            });
}

void KLHelperUsageCounters::menuCaptureTriggerCount(int kind)
{
    static const QString counts[] = { QStringLiteral("Trigger Count"), QStringLiteral("Completed Count"),
                                      QStringLiteral("Triggered From HotKey Count") };
    QVariantMap properties;
    // kind is an index into counts: 2 gives "Triggered From HotKey Count". Outside 0 to 2 the
    // event is still posted, without properties.
    if (kind >= 0 && kind <= 2)
        properties.insert(QStringLiteral("Menu-Capture"), counts[kind]);
    mPost(kCaptureAction, properties);
}

void KLHelperUsageCounters::objectCaptureCount()
{
    mPost(kCaptureAction, { { QStringLiteral("Window-Capture"), QStringLiteral("Independent Mode Count") } });
}

void KLHelperUsageCounters::fullScreenCaptureCount()
{
    mPost(kCaptureAction, { { QStringLiteral("FullScreen-Capture"), QStringLiteral("FullScreen-Capture") } });
}

void KLHelperUsageCounters::timedFullScreenCaptureCount()
{
    mPost(kCaptureAction,
          { { QStringLiteral("Timed-FullScreen-Capture"), QStringLiteral("Timed-FullScreen-Capture") } });
}

void KLHelperUsageCounters::captureInfoCount()
{
    mPost(QStringLiteral("Capture Action Info"),
          {
              { QStringLiteral("Capture"), QStringLiteral("Capture") },
              { QStringLiteral("Magnifier On-State"), onOff(settingIsOn(QStringLiteral("MagnifierEnabledState"))) },
              { QStringLiteral("Capture Mouse-Pointer"), onOff(settingIsOn(QStringLiteral("CaptureMousePointer"))) },
              // "CaptureShadow" on captures windows without their shadow.
              { QStringLiteral("Turn On Shadow"), onOff(!settingIsOn(QStringLiteral("CaptureShadow"))) },
              { QStringLiteral("Flash Light On"), onOff(settingIsOn(QStringLiteral("ShowFlashLight"))) },
              { QStringLiteral("Flash Sound On"), onOff(settingIsOn(QStringLiteral("PlayClickSound"))) },
          });
}

void KLHelperUsageCounters::postPixmosaDeviceInstallCount()
{
    mPost(QStringLiteral("Pixmosa Audio Device"), { { QStringLiteral("Install"), QStringLiteral("Install-Completed") } });
}

// Posts "Record Info" twice: first with the settings, then with the duration, and the desktop
// details in between. The "Recording" event comes before them for whole-screen and area
// recordings.
void KLHelperUsageCounters::updateRecordInfoCount(KLRecordKind kind, qint64 recordedSeconds)
{
    if (kind == KLRecordKind::WholeScreen || kind == KLRecordKind::Area) {
        mPost(QStringLiteral("Recording"),
              { { QStringLiteral("Screen-Record"), kind == KLRecordKind::WholeScreen ? QStringLiteral("FullScreen-Record") : QStringLiteral("Selection-Record") } });
    }
    QVariantMap properties;
    const QVariant stored = KLUserDefaults::objectForKey(kAssistantValuesKey);
    // toMap() gives an empty map both for a missing value and for an empty one; the type tells
    // them apart. An empty stored map still reports its options as OFF, a missing one leaves them
    // out.
    const bool hasAssistant = stored.typeId() == QMetaType::QVariantMap;
    const QVariantMap assistant = stored.toMap();
    if (hasAssistant) {
        // A missing key reads as 0 and so counts as off.
        const bool microphone = assistant.value(KLRecordingAssistantValues::kRecordAudioKey).toLongLong() == 1;
        const bool computerAudio = assistant.value(KLRecordingAssistantValues::kRecordSystemAudioKey).toLongLong() == 1;
        if (microphone)
            properties.insert(QStringLiteral("Record Microphone"),
                              assistant.value(KLRecordingAssistantValues::kDeviceNameKey).toString());
        properties.insert(QStringLiteral("Record Computer Audio"), onOff(computerAudio));
        // The presence of the camera entry counts here, whatever its value.
        properties.insert(QStringLiteral("Record Camera"), onOff(assistant.contains(KLRecordingAssistantValues::kCameraKey)));
        const bool cursor = assistant.value(KLRecordingAssistantValues::kCaptureMouseCursorKey).toLongLong() == 1;
        properties.insert(QStringLiteral("Allow Cursor"), onOff(cursor));
        // The click highlight is reported just when the cursor is recorded.
        if (cursor)
            properties.insert(QStringLiteral("Highlight MouseClick"),
                              onOff(assistant.value(KLRecordingAssistantValues::kHeighlightMouseCursorKey).toLongLong() == 1));
        // One source gives "One-Track", both give "Two-Tracks", and with neither the property is
        // left out.
        if (microphone != computerAudio)
            properties.insert(QStringLiteral("Audio Track"), QStringLiteral("One-Track"));
        else if (microphone)
            properties.insert(QStringLiteral("Audio Track"), QStringLiteral("Two-Tracks"));
    }
    // Read from the user defaults, not from the assistant's values, so these two are sent even
    // without an assistant.
    properties.insert(QStringLiteral("CountDown Timer"),
                      QString::number(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimerForRecording"))));
    properties.insert(QStringLiteral("Record Frame Rate"),
                      QString::number(KLUserDefaults::integerForKey(recordingsettings::kFramesPerSecond.key)));
    mPost(kRecordInfo, properties);
    postHideDesktopDetails();
    postRecordingDuration(recordedSeconds, hasAssistant && assistant.contains(KLRecordingAssistantValues::kCameraKey));
}

void KLHelperUsageCounters::postHideDesktopDetails()
{
    if (!settingIsOn(QStringLiteral("ShouldHideDesktopWhileRecording"))) {
        mPost(QStringLiteral("Hide Desktop"), { { QStringLiteral("Hide-Desktop"), QStringLiteral("Hide Desktop OFF") } });
        return;
    }
    QVariantMap properties { { QStringLiteral("Hide-Desktop"), QStringLiteral("Hide Desktop ON") } };
    // Writes the three options together, so a case cannot leave one of them out.
    const auto options = [&properties](const char *background, const char *image, const char *color) {
        properties.insert(QStringLiteral("Desktop Background"), QString::fromLatin1(background));
        properties.insert(QStringLiteral("Image Option"), QString::fromLatin1(image));
        properties.insert(QStringLiteral("Color-Option"), QString::fromLatin1(color));
    };
    switch (KLUserDefaults::integerForKey(QStringLiteral("DesktopDrawingMatrix"))) {
    case 0:
        options("Desktop Background ON", "Image Option OFF", "Color-Option-OFF");
        break;
    case 1: {
        options("Desktop Background OFF", "Image Option ON", "Color-Option-OFF");
        static const QStringList scalings { QStringLiteral("Stretch-To-Fill-Screen"), QStringLiteral("Centre"),
                                            QStringLiteral("Fit-To-Screen"), QStringLiteral("Fill-Screen"), QStringLiteral("Tile") };
        const qint64 scaling = KLUserDefaults::integerForKey(QStringLiteral("CustomDesktopImageScaling"));
        // The stored scaling counts from 1, the list from 0: 1 gives "Stretch-To-Fill-Screen", 5
        // gives "Tile", and 0 or 6 gives "None".
        properties.insert(QStringLiteral("Image Scaling Option"),
                          scaling >= 1 && scaling <= 5 ? scalings.at(scaling - 1) : QStringLiteral("None"));
        break;
    }
    case 2:
        options("Desktop Background OFF", "Image Option OFF", "Color-Option-ON");
        break;
    // With another stored value the event says that hiding is on and carries no further options.
    default:
        break;
    }
    mPost(QStringLiteral("Hide Desktop"), properties);
}

// The tests run from short to long, and a later match replaces an earlier one, so their order
// matters.
QString KLHelperUsageCounters::durationClass(qint64 recordedSeconds)
{
    const qint64 minutes = recordedSeconds / 60;
    QString durationClass = recordedSeconds < 60 ? QStringLiteral("Less than One minute") : QStringLiteral("Unidentified");
    if (minutes >= 1 && minutes <= 40) {
        // Finds the first minute of a block of five. For 7 minutes, 6 / 5 is 1, times 5 plus 1 is
        // 6: "6-10 minutes". For 40 it is 36: "36-40 minutes".
        const qint64 low = (minutes - 1) / 5 * 5 + 1;
        durationClass = QStringLiteral("%1-%2 minutes").arg(low).arg(low + 4);
    }
    if (minutes >= 46 && minutes <= 59)
        durationClass = QStringLiteral("45-59 minutes");
    // Whole hours, rounded down: 119 minutes are still "1 Hour".
    if (const qint64 hours = minutes / 60; hours >= 1 && hours <= 24)
        durationClass = QStringLiteral("%1 Hour").arg(hours);
    // Has to follow the hour test: 1441 minutes also divide to 24 hours and would otherwise stay
    // "24 Hour".
    if (minutes >= 1441)
        durationClass = QStringLiteral("Above 24 hours");
    return durationClass;
}

void KLHelperUsageCounters::postRecordingDuration(qint64 recordedSeconds, bool withCamera)
{
    const QString durationClass = KLHelperUsageCounters::durationClass(recordedSeconds);
    QVariantMap properties { { QStringLiteral("Recorded Duration"), durationClass } };
    // A recording with a camera carries the same class under a second name.
    if (withCamera)
        properties.insert(QStringLiteral("Tutorial-Video Recorded Duration"), durationClass);
    mPost(kRecordInfo, properties);
}

QString KLHelperUsageCounters::librarySizeClass(qint64 bytes)
{
    constexpr qint64 kGigabyte = 1000LL * 1000 * 1000;
    // An empty class tells reportLibrarySize to post nothing.
    if (bytes < 0)
        return {};
    // Decimal gigabytes, rounded down: 2,999,999,999 bytes give 2 and fall in "[1--3]GB", while
    // 3,000,000,000 give 3 and fall in "[3--5]GB".
    const qint64 gigabytes = bytes / kGigabyte;
    const struct
    {
        qint64 below;
        const char *sizeClass;
    } classes[] = {
        { 1, "[< 1]GB" },
        { 3, "[1--3]GB" },
        { 5, "[3--5]GB" },
        { 10, "[5--10]GB" },
        { 15, "[10--15]GB" },
        { 20, "[15--20]GB" },
        { 50, "[20--50]GB" },
        { 100, "[50--100]GB" },
    };
    // The first bound above the size wins, so the table must stay in ascending order. From 100
    // upwards no entry matches and the last class is returned.
    for (const auto &entry : classes) {
        if (gigabytes < entry.below)
            return QString::fromLatin1(entry.sizeClass);
    }
    return QStringLiteral("[> 100]GB");
}

// Does nothing for an empty path, for a path that is not a folder, or while an earlier measurement
// is unfinished.
void KLHelperUsageCounters::postLibrarySize(const QString &packagePath)
{
    // A year of captures takes a while to walk: a walk of its own thread, reported on the main thread.
    if (packagePath.isEmpty() || mMeasuringLibrarySize || !QFileInfo(packagePath).isDir())
        return;
    mMeasuringLibrarySize = true;
    // Shared because a QPromise cannot be copied, while the function given to the pool must be
    // copyable. That function holds the promise and the path but not this object, so the walk may
    // outlast it.
    auto promise = std::make_shared<QPromise<qint64>>();
    mLibrarySizeWatcher.setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, packagePath] {
        promise->start();
        promise->addResult(folderSize(packagePath));
        promise->finish();
    });
}

void KLHelperUsageCounters::reportLibrarySize(qint64 bytes)
{
    const QString sizeClass = librarySizeClass(bytes);
    if (sizeClass.isEmpty())
        return;
    // The classes already posted are kept in the user defaults, so they survive a restart. A
    // library growing from 2 to 4 GB posts "[3--5]GB" once; shrinking back posts nothing if
    // "[1--3]GB" was reported before.
    QVariantList reported = KLUserDefaults::objectForKey(kLibrarySize).toList();
    if (reported.contains(sizeClass))
        return;
    reported.append(sizeClass);
    KLUserDefaults::setObject(reported, kLibrarySize);
    mPost(kLibrarySize, { { kLibrarySize, sizeClass } });
}

// Takes a function rather than a path: it is asked at each timeout, so a library that has moved is
// found at its new place.
void KLHelperUsageCounters::startLibrarySizePostTimer(std::function<QString()> packagePath)
{
    mLibrarySizeTimer.setInterval(KLValue::isTestBuild() ? kTestBuildLibrarySizeInterval : kLibrarySizeInterval);
    // Without this, a second call would leave the earlier connection in place and the timer would
    // ask both path functions.
    disconnect(&mLibrarySizeTimer, &QTimer::timeout, nullptr, nullptr);
    connect(&mLibrarySizeTimer, &QTimer::timeout, this,
            [this, packagePath = std::move(packagePath)] { postLibrarySize(packagePath()); });
    mLibrarySizeTimer.start();
}

void KLHelperUsageCounters::stopLibrarySizePostTimer()
{
    // Ends the timer alone: a walk already under way goes on and its result is still reported.
    mLibrarySizeTimer.stop();
}
