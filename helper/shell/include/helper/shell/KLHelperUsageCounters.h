#pragma once

#include "shared/records/KLRecordRequest.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <functional>

// The helper's usage reports: one event with a name and string properties
// for each capture and recording, and the library's size class once per
// class. Booleans are reported as "ON" and "OFF", numbers in decimal. Where
// the events go is the poster's business (the analytics manager, which asks
// for the user's consent). Main thread only; the library's size alone is
// measured off it.
class KLHelperUsageCounters : public QObject
{
public:
    using Poster = std::function<void(const QString &event, const QVariantMap &properties)>;

    static constexpr std::chrono::seconds kLibrarySizeInterval { 18000 };
    static constexpr std::chrono::seconds kTestBuildLibrarySizeInterval { 60 };

    explicit KLHelperUsageCounters(Poster post);

    // kind 0 triggered, 1 completed, 2 triggered from the hot key.
    void menuCaptureTriggerCount(int kind);
    void objectCaptureCount();
    void fullScreenCaptureCount();
    void timedFullScreenCaptureCount();
    void captureInfoCount();
    void postPixmosaDeviceInstallCount();
    // The reports of a finished recording of the record id, recorded seconds long.
    void updateRecordInfoCount(KLRecordKind kind, qint64 recordedSeconds);

    // The classes, from numbers alone.
    static QString durationClass(qint64 recordedSeconds);
    // Empty when the size is reported in no class.
    static QString librarySizeClass(qint64 bytes);

    // Reports the package's size class unless it was reported before. The
    // package is walked on a thread of its own and the class reported later
    // on the main thread; a call while a walk runs is that walk's.
    void postLibrarySize(const QString &packagePath);
    bool isMeasuringLibrarySize() const { return mMeasuringLibrarySize; }
    void startLibrarySizePostTimer(std::function<QString()> packagePath);
    void stopLibrarySizePostTimer();

private:
    void postHideDesktopDetails();
    void postRecordingDuration(qint64 recordedSeconds, bool withCamera);
    void reportLibrarySize(qint64 bytes);

    Poster mPost;
    QTimer mLibrarySizeTimer;
    QFutureWatcher<qint64> mLibrarySizeWatcher;
    bool mMeasuringLibrarySize = false;
};
