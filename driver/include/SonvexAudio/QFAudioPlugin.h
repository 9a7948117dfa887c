#pragma once

#include "SonvexAudio/QFActiveClientsList.h"
#include "SonvexAudio/QFAudioBox.h"
#include "SonvexAudio/QFAudioControl.h"
#include "SonvexAudio/QFAudioDevice.h"
#include "SonvexAudio/QFAudioStream.h"
#include "SonvexAudio/QFClientsController.h"
#include "SonvexAudio/QFDeviceCustomProperties.h"
#include "SonvexAudio/QFDeviceSink.h"

#include "platform/foundation/ClockTicker.h"

#include <QMap>
#include <QObject>
#include <QRecursiveMutex>

#include <functional>
#include <memory>

namespace sonvexaudio {

// The virtual audio device as the programs see it: the plug-in (object 1)
// with its box, the device "SonvexAudio", its two streams and four controls,
// each known by its fixed number, their properties answered in this process
// from what the sound server says of the device's sink. Listeners hear the
// changes of the device, whether this process or another client of the
// server made them, on the main thread. Calls may come from any thread.
class QFAudioPlugin final : public QFAudioDriverObject
{
public:
    using Listener = std::function<void(AudioObjectID object, const PropertyChanges &changes)>;
    static constexpr std::chrono::milliseconds kActivityInterval { 1000 };

    explicit QFAudioPlugin(platform::Clock &clock);
    ~QFAudioPlugin() override;
    QFAudioPlugin(const QFAudioPlugin &) = delete;
    QFAudioPlugin &operator=(const QFAudioPlugin &) = delete;

    // The program's one plug-in, on the steady clock.
    static QFAudioPlugin &GetInstance();

    bool HasProperty(AudioObjectID object, const PropertyAddress &address);
    Status IsPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable);
    Status GetPropertyDataSize(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 &size);
    Status GetPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                           PropertyData &out);
    Status SetPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data);

    // A listener of the changes of that address (kWildcard parts match any)
    // of one object; its number, for removing it.
    int AddPropertyListener(AudioObjectID object, const PropertyAddress &address, Listener listener);
    void RemovePropertyListener(int listener);

    QFDeviceSink &sink() { return mSink; }
    QFAudioDevice &device() { return mDevice; }

    bool servesObject(AudioObjectID object) const override { return object == kPlugInObject; }
    Status getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                           PropertyData &out) override;
    Status isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const override;
    Status setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes) override;

private:
    struct Watched
    {
        AudioObjectID object;
        PropertyAddress address;
        Status status;
        PropertyData data;
    };
    struct ListenerEntry
    {
        AudioObjectID object;
        PropertyAddress address;
        Listener listener;
    };
    using Notices = QList<std::pair<AudioObjectID, PropertyChanges>>;

    QFAudioDriverObject *objectFor(AudioObjectID object);
    Status translate(const PropertyData &qualifier, const QString &uid, AudioObjectID answer, quint32 capacity, PropertyData &out) const;
    void startWatching();
    void stopWatching();
    QList<Watched> snapshot();
    Notices serverChanges();
    void serverChanged();
    void activityTick();
    void deliver(const Notices &notices);
    void notify(AudioObjectID object, const PropertyChanges &changes);

    platform::Clock &mClock;
    QRecursiveMutex mMutex;
    QFDeviceSink mSink;
    QFClientsController mClients;
    QFActiveClientsList mActiveClients;
    QFAudioBox mBox;
    QFAudioStream mStream;
    QFAudioControl mControl;
    QFDeviceCustomProperties mCustom;
    QFAudioDevice mDevice;
    QMap<int, ListenerEntry> mListeners;
    int mNextListener = 1;
    bool mWatching = false;
    QList<Watched> mSnapshot;
    platform::ClockTicker mActivityTicker;
    QObject mMainThreadContext; // listeners are called on its thread
};

} // namespace sonvexaudio
