#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/sound/SoundServer.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAudioDevice, "pixmosa.shared.audiodevice")

constexpr int kDeviceSampleRate = 48000;

platform::Result<std::unique_ptr<platform::SoundMixer>> openMixer()
{
    return platform::SoundServer::shared().openMixer();
}

bool isBuiltIn(const platform::MixerDevice &sink)
{
    return sink.transport == platform::SoundTransport::BuiltIn || sink.formFactor == QLatin1String("internal")
        || sink.bus == QLatin1String("pci");
}

platform::VirtualSinkSettings deviceSettings()
{
    return { kVirtualAudioDeviceName, kVirtualAudioDeviceName, kDeviceSampleRate, QCoreApplication::applicationName(),
             QCoreApplication::applicationPid() };
}

} // namespace

bool KLAudioDriverHandler::isDriverInstalled()
{
    return openMixer().ok();
}

bool KLAudioDriverHandler::prepare()
{
    const platform::Error error = prepareDevice();
    if (error)
        qCInfo(lcAudioDevice).noquote() << "the virtual audio device is not offered:" << error.localizedDescription();
    return error.isNull();
}

platform::Error KLAudioDriverHandler::prepareDevice()
{
    const auto mixer = openMixer();
    if (!mixer)
        return mixer.error();
    const auto sinks = (*mixer)->devices(platform::SoundDirection::Output);
    if (!sinks)
        return sinks.error();
    const platform::MixerDevice *device = platform::SoundMixer::find(*sinks, kVirtualAudioDeviceName);
    if (!device)
        return (*mixer)->loadVirtualSink(deviceSettings()).error();
    if (device->state == platform::MixerDeviceState::Suspended)
        return (*mixer)->setDeviceSuspended(kVirtualAudioDeviceName, false);
    return {};
}

void KLAudioDriverHandler::hideSonvexDevice()
{
    const auto mixer = openMixer();
    if (!mixer)
        return;
    if (const platform::Error moved = moveDefaultOffDevice(**mixer))
        qCInfo(lcAudioDevice).noquote() << "the default output stays:" << moved.localizedDescription();
    if (const platform::Error unloaded = (*mixer)->unloadVirtualSink(kVirtualAudioDeviceName);
        unloaded && unloaded.code() != platform::kSoundServerNoSuchDevice)
        qCInfo(lcAudioDevice).noquote() << "the virtual audio device stays:" << unloaded.localizedDescription();
}

void KLAudioDriverHandler::hideOwnDevice()
{
    const auto mixer = openMixer();
    const auto sinks = mixer ? (*mixer)->devices(platform::SoundDirection::Output) : mixer.error();
    const platform::MixerDevice *device = sinks ? platform::SoundMixer::find(*sinks, kVirtualAudioDeviceName) : nullptr;
    if (device && device->ownerProcess == QCoreApplication::applicationPid())
        hideSonvexDevice();
}

bool KLAudioDriverHandler::isDriverHidden()
{
    const auto mixer = openMixer();
    const auto sinks = mixer ? (*mixer)->devices(platform::SoundDirection::Output) : mixer.error();
    const platform::MixerDevice *device = sinks ? platform::SoundMixer::find(*sinks, kVirtualAudioDeviceName) : nullptr;
    return !device || device->state == platform::MixerDeviceState::Suspended;
}

QString KLAudioDriverHandler::firstRealOutput(const QList<platform::MixerDevice> &sinks)
{
    QString other;
    for (const platform::MixerDevice &sink : sinks) {
        if (sink.name == kVirtualAudioDeviceName)
            continue;
        if (isBuiltIn(sink))
            return sink.name;
        if (other.isEmpty())
            other = sink.name;
    }
    return other;
}

platform::Error KLAudioDriverHandler::moveDefaultOffDevice(platform::SoundMixer &mixer)
{
    const auto current = mixer.defaultSink();
    if (!current)
        return current.error();
    if (*current != kVirtualAudioDeviceName)
        return {};
    const auto sinks = mixer.devices(platform::SoundDirection::Output);
    if (!sinks)
        return sinks.error();
    const QString real = firstRealOutput(*sinks);
    if (real.isEmpty())
        return platform::Error::make(platform::kSoundServerErrorDomain, platform::kSoundServerNoSuchDevice,
                                     QStringLiteral("the sound server has no other output"));
    return mixer.setDefaultSink(real);
}
