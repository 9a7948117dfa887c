/*
 * Turns the shared external device list into what the record menus need. attachedCameras copies
 * its cameras into plain values, watchCameras ties a callback to its connection and disconnection
 * notifications, and cameraToSelect compares identifiers alone, without asking the list.
 */
#include "app/menus/KLCaptureDevice.h"

#include "shared/devicecapture/KLExtDeviceList.h"

#include "platform/foundation/NotificationCenter.h"

#include <QObject>

#include <vector>

namespace {

// The device list's notifications heard for as long as its owner lives.
class CameraWatch : public QObject
{
public:
    CameraWatch(QObject *owner, std::function<void()> changed) : QObject(owner)
    {
        const KLExtDeviceList *list = &KLExtDeviceList::externalDeviceList();
        for (const QString &name : { kWebCamConnectionNotification, kWebCamDisconnectionNotification })
            mTokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, list, [changed](const platform::Notification &) { changed(); }));
    }

private:
    // Holding the tokens keeps the observers registered; they go when the owner deletes this child
    // object.
    std::vector<platform::ObserverToken> mTokens;
};

} // namespace

QList<KLCaptureDevice> attachedCameras()
{
    const KLExtDeviceList &list = KLExtDeviceList::externalDeviceList();
    QList<KLCaptureDevice> cameras;
    for (int i = 0; i < list.deviceCountForType(KLExtDeviceList::kCamera); ++i) {
        const std::optional<QFPlatformDevice> camera = list.deviceAtIndex(i, KLExtDeviceList::kCamera);
        cameras.append({ camera->uniqueId, camera->localizedName, true });
    }
    return cameras;
}

void watchCameras(QObject *context, std::function<void()> changed)
{
    new CameraWatch(context, std::move(changed));
}

std::optional<QString> cameraToSelect(const QStringList &previous, const QStringList &current, const QString &selected)
{
    // With previous {A} and current {A, B, C} this gives B, even while the chosen A is still
    // attached.
    for (const QString &identifier : current)
        if (!previous.contains(identifier))
            return identifier;
    // With previous {A, B}, current {B} and A selected this gives B; a selected camera already
    // absent from previous stays remembered.
    if (!current.isEmpty() && !current.contains(selected) && previous.contains(selected))
        return current.first();
    return std::nullopt;
}
