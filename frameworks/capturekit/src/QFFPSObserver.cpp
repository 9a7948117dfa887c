#include "QFCaptureKit/QFFPSObserver.h"

#include "platform/system/MachineFacts.h"

#include <QList>

namespace {

struct TargetRow
{
    int target;
    QList<const char *> models;
};

const QList<TargetRow> &targetTable()
{
    static const QList<TargetRow> table = {
        { 160,
          { "iMac11,2", "iMac11,3", "iMac10,1", "iMac11,1", "iMac9,1", "iMac8,1", "MacBookPro5,5", "MacBookPro5,3",
            "MacBookPro5,2", "MacBookPro5,1", "MacBookPro4,1", "Macmini4,1" } },
        { 120,
          { "MacBookAir3,2", "MacBookAir3,1", "MacBookPro8,1", "MacBookPro8,2", "MacBookPro8,3", "MacBookPro7,1",
            "MacBookPro6,2", "MacBookPro6,1", "MacPro5,1" } },
        { 100,
          { "iMac7,1", "MacBookAir2,1", "MacBookAir1,1", "MacBookPro3,1", "MacBookPro2,2", "MacBookPro1,1",
            "MacBookPro2,1", "MacBookPro1,2", "MacBook 6,1", "MacBook5,2", "MacBook 5,1", "MacBook4,2", "MacBook3,1",
            "MacBook2,1", "MacPro4,1", "MacPro3,1", "Macmini3,1" } },
        { 80, { "MacBook7,1" } },
    };
    return table;
}

} // namespace

QFFPSObserver::QFFPSObserver() : QFFPSObserver(targetFPS()) {}

QFFPSObserver::QFFPSObserver(int target) : targetFps(target), frameDuration(target > 0 ? double(1.0f / float(target)) : 0)
{
}

int QFFPSObserver::targetFPS(const QString &model)
{
    for (const TargetRow &row : targetTable()) {
        for (const char *name : row.models) {
            if (model == QLatin1String(name))
                return row.target;
        }
    }
    return -1;
}

int QFFPSObserver::targetFPS()
{
    return targetFPS(platform::MachineFacts().modelIdentifier());
}

void QFFPSObserver::didReceiveFrame(const QFSampleBuffer &sample, bool isKeyFrame, const Completion &completion)
{
    if (targetFps <= 0) {
        completion(false, false);
        return;
    }
    const platform::MediaTime time = sample.presentationTime;
    if (!startTime) {
        startTime = time;
        completion(false, false);
        return;
    }
    if (isFrameDropped && !isKeyFrame) {
        startTime = time;
        completion(true, false);
        return;
    }
    isFrameDropped = false;
    const bool drop = (time - *startTime).seconds() < frameDuration;
    if (drop)
        isFrameDropped = true;
    startTime = time;
    completion(drop, false);
}
