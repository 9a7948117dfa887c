#pragma once

#include "SonvexAudio/QFAudioDriverObject.h"

#include <QObject>
#include <QString>

#include <functional>

namespace platform {
class Clock;
}

namespace sonvexaudio {

// The box (object 2) the device belongs to. While it is acquired the device
// is published in the box's and the plug-in's device lists; its name can be
// set. Both live in this process.
class QFAudioBox final : public QFAudioDriverObject
{
public:
    // Told of changes that come later than the write: the end of an
    // identification, the plug-in's device list.
    using LateChange = std::function<void(AudioObjectID object, const PropertyChanges &changes)>;

    QFAudioBox(platform::Clock &clock, LateChange lateChange);

    bool isAcquired() const { return mAcquired; }

    bool servesObject(AudioObjectID object) const override { return object == kBoxObject; }
    Status getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                           PropertyData &out) override;
    Status isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const override;
    Status setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes) override;

private:
    Status setAcquired(const PropertyData &data, PropertyChanges &changes);

    platform::Clock &mClock;
    LateChange mLateChange;
    QObject mTimerContext; // ends the late changes with the box
    QString mName = QStringLiteral("Null Box");
    bool mAcquired = true;
};

} // namespace sonvexaudio
