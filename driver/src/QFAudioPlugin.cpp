#include "SonvexAudio/QFAudioPlugin.h"

#include "SonvexAudio/QFDriverConfig.h"

#include <QCoreApplication>
#include <QThread>

namespace sonvexaudio {

namespace {

// The properties whose values the server holds, as listeners hear them.
QList<std::pair<AudioObjectID, PropertyAddress>> serverProperties()
{
    return {
        { kDeviceObject, { kCustomVisible } },
        { kDeviceObject, { fourCC("hidn") } },
        { kDeviceObject, { kCustomIOActive } },
        { kDeviceObject, { fourCC("goin") } },
        { kDeviceObject, { kNominalSampleRate } },
        { kDeviceObject, { fourCC("ring") } },
        { kDeviceObject, { kCustomChannelLayout } },
        { kDeviceObject, { kCustomVolumeText } },
        { kDeviceObject, { kCustomClientList } },
        { kDeviceObject, { kCustomClientVolumes } },
        { kInputStreamObject, { fourCC("sfmt") } },
        { kInputStreamObject, { fourCC("pft ") } },
        { kOutputStreamObject, { fourCC("sfmt") } },
        { kOutputStreamObject, { fourCC("pft ") } },
        { kInputMuteObject, { kBooleanControlValue } },
        { kOutputMuteObject, { kBooleanControlValue } },
        { kLeftVolumeObject, { kLevelControlScalarValue, kScopeOutput, 1 } },
        { kRightVolumeObject, { kLevelControlScalarValue, kScopeOutput, 2 } },
    };
}

bool sameData(const PropertyData &a, const PropertyData &b)
{
    return a.isValue() == b.isValue() && a.bytes() == b.bytes() && a.value() == b.value();
}

} // namespace

QFAudioPlugin::QFAudioPlugin(platform::Clock &clock)
    : mClock(clock), mClients(mSink), mActiveClients(clock.now()), mBox(clock, [this](AudioObjectID object, const PropertyChanges &changes) { notify(object, changes); }),
      mStream(mSink), mControl(mSink), mCustom(mSink, mControl, mClients, mActiveClients), mDevice(mSink, mStream, mCustom),
      mActivityTicker(clock)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        mMainThreadContext.moveToThread(application->thread());
}

QFAudioPlugin::~QFAudioPlugin()
{
    mSink.setEventHandler(nullptr);
}

QFAudioPlugin &QFAudioPlugin::GetInstance()
{
    static QFAudioPlugin plugin(platform::Clock::steady());
    return plugin;
}

QFAudioDriverObject *QFAudioPlugin::objectFor(AudioObjectID object)
{
    for (QFAudioDriverObject *candidate : std::initializer_list<QFAudioDriverObject *> { this, &mBox, &mDevice, &mStream, &mControl })
        if (candidate->servesObject(object))
            return candidate;
    return nullptr;
}

bool QFAudioPlugin::HasProperty(AudioObjectID object, const PropertyAddress &address)
{
    bool settable = false;
    return IsPropertySettable(object, address, settable) == kNoError;
}

Status QFAudioPlugin::IsPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable)
{
    const QMutexLocker lock(&mMutex);
    QFAudioDriverObject *target = objectFor(object);
    return target ? target->isPropertySettable(object, address, settable) : kBadObjectError;
}

Status QFAudioPlugin::GetPropertyDataSize(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 &size)
{
    PropertyData data;
    const Status status = GetPropertyData(object, address, qualifier, PropertyData::kUnlimited, data);
    if (status == kNoError)
        size = data.size();
    return status;
}

Status QFAudioPlugin::GetPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                                      PropertyData &out)
{
    const QMutexLocker lock(&mMutex);
    QFAudioDriverObject *target = objectFor(object);
    if (!target)
        return kBadObjectError;
    // Who played lately is known only while the server is watched.
    if (object == kDeviceObject && address.selector == kCustomActiveClients)
        startWatching();
    return target->getPropertyData(object, address, qualifier, capacity, out);
}

Status QFAudioPlugin::SetPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data)
{
    Notices notices;
    Status status = kNoError;
    {
        const QMutexLocker lock(&mMutex);
        QFAudioDriverObject *target = objectFor(object);
        if (!target)
            return kBadObjectError;
        PropertyChanges changes;
        status = target->setPropertyData(object, address, data, changes);
        if (!changes.isEmpty())
            notices.append({ object, changes });
        notices += serverChanges();
    }
    deliver(notices);
    return status;
}

int QFAudioPlugin::AddPropertyListener(AudioObjectID object, const PropertyAddress &address, Listener listener)
{
    const QMutexLocker lock(&mMutex);
    const int number = mNextListener++;
    mListeners.insert(number, { object, address, std::move(listener) });
    startWatching();
    return number;
}

void QFAudioPlugin::RemovePropertyListener(int listener)
{
    const QMutexLocker lock(&mMutex);
    mListeners.remove(listener);
    if (mListeners.isEmpty())
        stopWatching();
}

void QFAudioPlugin::startWatching()
{
    if (mWatching)
        return;
    mWatching = true;
    mSink.setEventHandler([this](const platform::SoundMixerEvent &) { serverChanged(); });
    mSnapshot = snapshot();
    mActivityTicker.start(kActivityInterval, [this] { activityTick(); });
}

void QFAudioPlugin::stopWatching()
{
    mWatching = false;
    mSink.setEventHandler(nullptr);
    mActivityTicker.stop();
    mSnapshot.clear();
}

QList<QFAudioPlugin::Watched> QFAudioPlugin::snapshot()
{
    QList<Watched> values;
    mSink.holdState();
    for (const auto &[object, address] : serverProperties()) {
        PropertyData data;
        const Status status = objectFor(object)->getPropertyData(object, address, {}, PropertyData::kUnlimited, data);
        values.append({ object, address, status, data });
    }
    mSink.releaseState();
    return values;
}

// What the server holds that changed since it was last looked at.
QFAudioPlugin::Notices QFAudioPlugin::serverChanges()
{
    if (!mWatching)
        return {};
    const QList<Watched> now = snapshot();
    Notices notices;
    for (qsizetype index = 0; index < now.size() && index < mSnapshot.size(); ++index) {
        const Watched &was = mSnapshot.at(index);
        const Watched &is = now.at(index);
        if (was.status == is.status && sameData(was.data, is.data))
            continue;
        if (!notices.isEmpty() && notices.last().first == is.object)
            notices.last().second.append(is.address);
        else
            notices.append({ is.object, { is.address } });
    }
    mSnapshot = now;
    return notices;
}

void QFAudioPlugin::serverChanged()
{
    Notices notices;
    {
        const QMutexLocker lock(&mMutex);
        notices = serverChanges();
    }
    deliver(notices);
}

void QFAudioPlugin::activityTick()
{
    QList<quint32> playing;
    {
        const QMutexLocker lock(&mMutex);
        const QFSinkState state = mSink.state();
        if (state.sink && state.sink->state == platform::MixerDeviceState::Running)
            for (const platform::PlayingStream &stream : state.streams)
                if (!stream.corked)
                    playing.append(stream.index);
        if (!mActiveClients.update(playing, mClock.now()))
            return;
    }
    notify(kDeviceObject, { { kCustomActiveClients } });
}

void QFAudioPlugin::deliver(const Notices &notices)
{
    for (const auto &[object, changes] : notices)
        notify(object, changes);
}

void QFAudioPlugin::notify(AudioObjectID object, const PropertyChanges &changes)
{
    if (QThread::currentThread() != mMainThreadContext.thread()) {
        QMetaObject::invokeMethod(&mMainThreadContext, [this, object, changes] { notify(object, changes); }, Qt::QueuedConnection);
        return;
    }
    QList<ListenerEntry> listeners;
    {
        const QMutexLocker lock(&mMutex);
        listeners = mListeners.values();
    }
    for (const ListenerEntry &entry : listeners) {
        PropertyChanges heard;
        for (const PropertyAddress &changed : changes)
            if (entry.object == object && entry.address.matches(changed))
                heard.append(changed);
        if (!heard.isEmpty())
            entry.listener(object, heard);
    }
}

Status QFAudioPlugin::getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                                      PropertyData &out)
{
    if (!servesObject(object))
        return kBadObjectError;
    const bool published = mBox.isAcquired();
    switch (address.selector) {
    case fourCC("bcls"): return replyPlain(capacity, kObjectClass, out);
    case fourCC("clas"): return replyPlain(capacity, kPlugInClass, out);
    case fourCC("stdv"): return replyPlain(capacity, quint32(kUnknownObject), out);
    case fourCC("lmak"): return replyValue(capacity, QFDriverConfig::ManufacturerName(), out);
    case fourCC("ownd"):
        return replyList<quint32>(capacity, published ? QList<quint32> { kBoxObject, kDeviceObject } : QList<quint32> { kBoxObject }, out);
    case fourCC("box#"): return replyList<quint32>(capacity, { kBoxObject }, out);
    case fourCC("dev#"): return replyList<quint32>(capacity, published ? QList<quint32> { kDeviceObject } : QList<quint32> {}, out);
    case fourCC("rsrc"): return replyValue(capacity, QString(QLatin1String("")), out);
    case fourCC("uidb"): return translate(qualifier, QStringLiteral("QFAudioBox_UID"), kBoxObject, capacity, out);
    case fourCC("uidd"): return translate(qualifier, QStringLiteral("QFAudioDevice_UID"), kDeviceObject, capacity, out);
    default: return kUnknownPropertyError;
    }
}

Status QFAudioPlugin::translate(const PropertyData &qualifier, const QString &uid, AudioObjectID answer, quint32 capacity, PropertyData &out) const
{
    if (qualifier.size() != PropertyData::kValueSize || !qualifier.value().isValid())
        return kBadPropertySizeError;
    return replyPlain(capacity, quint32(qualifier.value() == QVariant(uid) ? answer : kUnknownObject), out);
}

Status QFAudioPlugin::isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("bcls"):
    case fourCC("clas"):
    case fourCC("stdv"):
    case fourCC("lmak"):
    case fourCC("ownd"):
    case fourCC("box#"):
    case fourCC("dev#"):
    case fourCC("rsrc"):
    case fourCC("uidb"):
    case fourCC("uidd"): return known(settable, false);
    default: return kUnknownPropertyError;
    }
}

Status QFAudioPlugin::setPropertyData(AudioObjectID object, const PropertyAddress &, const PropertyData &, PropertyChanges &)
{
    return servesObject(object) ? kUnknownPropertyError : kBadObjectError;
}

} // namespace sonvexaudio
