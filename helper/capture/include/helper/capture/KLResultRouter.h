#pragma once

#include "helper/link/KLPendingActionQueue.h"

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLRecordingResult.h"

#include <functional>

class KLCaptureSaver;
class KLMainAppLink;

// Where a finished capture or recording goes, so that none is ever lost:
//  - the main application connected: handed to it (a capture alone, a
//    recording after "updatePreferenceUI");
//  - it is away and "ShowKelvanoAfterCapture" is on: queued for it, on disk,
//    and the main application started;
//  - it is away and the setting is off: saved into the library by the saver.
// A hand-over that does not arrive (the main application died meanwhile) is
// saved by the saver, or else queued. A save that fails is queued too.
//
// A capture is kept on disk first, its images given identifiers, and stays
// there until the library holds it: handed to the main application, it waits
// set aside until the main application confirms it wrote the documents
// (KLPendingActionQueue::confirmKept), so a main application that ends first
// leaves it to the next one; saved by the saver, it leaves the queue once
// saved. Main thread only.
class KLResultRouter
{
public:
    enum class Route {
        Forwarded, // the main application has it
        Queued,    // it waits on disk for the main application
        Saved,     // it is in the library
        Lost,      // nothing could keep it (logged)
    };

    inline static const QString kShowKelvanoAfterCaptureKey = QStringLiteral("ShowKelvanoAfterCapture");

    explicit KLResultRouter(KLMainAppLink &link) : mLink(link) {}

    // The saver of the helper while the main application is away; none while it is connected.
    void setSaver(KLCaptureSaver *saver) { mSaver = saver; }
    KLCaptureSaver *saver() const { return mSaver; }

    // With the pixels the images were encoded from, for the saver.
    Route routeCapture(const KLCaptureResult &result, const QList<QImage> &grabbedPixels = {});
    Route routeCaptureImage(const KLCaptureImage &image);
    Route routeRecording(const KLRecordingResult &result);

private:
    Route route(KLPendingActionQueue::Call call, const QVariant &argument, const std::function<platform::Error()> &save);
    // A capture whose images carry the identifiers, kept on disk until the library holds it.
    Route routeKept(KLPendingActionQueue::Call call, const QVariant &argument, const QStringList &identifiers,
                    const std::function<platform::Error()> &save);
    Route saveKept(const QStringList &identifiers, const std::function<platform::Error()> &save);
    bool forward(KLPendingActionQueue::Call call, const QVariant &argument);
    Route saveOrQueue(KLPendingActionQueue::Call call, const QVariant &argument,
                      const std::function<platform::Error()> &save);
    Route queue(KLPendingActionQueue::Call call, const QVariant &argument, bool launch);

    KLMainAppLink &mLink;
    KLCaptureSaver *mSaver = nullptr;
};
