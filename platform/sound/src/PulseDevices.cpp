/*
 * Translates libpulse's sink and source descriptions into SoundDevice values, copying the strings
 * because libpulse's own last only as long as the callback that brought them. Both kinds go
 * through commonFacts, and then add their monitor names and state. The transport is worked out
 * from text: first the names of the driver, factory and module, then the bus and the form factor.
 */
#include "PulseDevices.h"

namespace platform {

namespace {

// A template because sink and source ports are separate structs with the same field names. A
// device without ports has a null active port and keeps the fields' initial values.
template<typename Port>
void readActivePort(SoundDevice &device, const Port *port)
{
    if (!port)
        return;
    device.activePort = QString::fromUtf8(port->name);
    // The name counts as well as the type, so a port called "analog-output-headphones" is
    // recognised even when its type is not set.
    device.activePortIsHeadphones = port->type == PA_DEVICE_PORT_TYPE_HEADPHONES
        || device.activePort.contains(QLatin1String("headphone"), Qt::CaseInsensitive);
}

template<typename Info>
SoundDevice commonFacts(const Info &info, SoundDirection direction, bool isMonitor)
{
    SoundDevice device;
    device.name = QString::fromUtf8(info.name);
    // The description may be null; the name then stands in for it.
    device.description = QString::fromUtf8(info.description ? info.description : info.name);
    device.direction = direction;
    device.index = info.index;
    device.channels = info.sample_spec.channels;
    device.sampleRate = int(info.sample_spec.rate);
    device.bus = PulseDevices::property(info.proplist, PA_PROP_DEVICE_BUS);
    device.api = PulseDevices::property(info.proplist, PA_PROP_DEVICE_API);
    device.formFactor = PulseDevices::property(info.proplist, PA_PROP_DEVICE_FORM_FACTOR);
    device.isMonitor = isMonitor;
    device.transport = PulseDevices::transport(info.driver, info.proplist, isMonitor);
    readActivePort(device, info.active_port);
    return device;
}

// Matches parts of words in any case, so "tunnel" is found in "module-tunnel-sink.c".
bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

SoundDevice PulseDevices::fromSink(const pa_sink_info &info)
{
    SoundDevice device = commonFacts(info, SoundDirection::Output, false);
    device.monitorSource = QString::fromUtf8(info.monitor_source_name ? info.monitor_source_name : "");
    device.suspended = info.state == PA_SINK_SUSPENDED;
    device.running = info.state == PA_SINK_RUNNING;
    return device;
}

SoundDevice PulseDevices::fromSource(const pa_source_info &info)
{
    // The server gives PA_INVALID_INDEX for a source that monitors no sink, such as a microphone.
    const bool isMonitor = info.monitor_of_sink != PA_INVALID_INDEX;
    SoundDevice device = commonFacts(info, SoundDirection::Input, isMonitor);
    if (isMonitor)
        device.monitorOf = QString::fromUtf8(info.monitor_of_sink_name ? info.monitor_of_sink_name : "");
    device.suspended = info.state == PA_SOURCE_SUSPENDED;
    device.running = info.state == PA_SOURCE_RUNNING;
    return device;
}

QString PulseDevices::property(const pa_proplist *properties, const char *key)
{
    const char *value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// The first match wins, so the order of the tests is part of the result. A monitor is virtual even
// when the sink it listens to is USB hardware.
SoundTransport PulseDevices::transport(const char *driver, const pa_proplist *properties, bool isMonitor)
{
    if (isMonitor || property(properties, PA_PROP_DEVICE_CLASS) == QLatin1String("monitor"))
        return SoundTransport::Virtual;
    // PulseAudio names the module in the driver; PipeWire's service says
    // "PipeWire" there and names its factory or module in the properties.
    const QString maker = QString::fromUtf8(driver ? driver : "") + u' ' + property(properties, "factory.name") + u' '
        + property(properties, "pulse.module.id") + u' ' + property(properties, "node.driver.name") + u' '
        + property(properties, PA_PROP_DEVICE_API);
    // The maker's names go before the bus because they tell what a module made:
    // "module-combine-sink.c" gives Aggregate and "module-null-sink.c" Virtual, whatever bus is
    // named. "module-alsa-card.c" matches none of these words and leaves the choice to the bus.
    if (containsAny(maker, { "raop", "tunnel", "rtp" }))
        return SoundTransport::Network;
    if (containsAny(maker, { "combine" }))
        return SoundTransport::Aggregate;
    if (containsAny(maker, { "null", "sine", "loopback", "remap", "virtual", "ladspa", "echo-cancel" })
        || property(properties, "node.virtual") == QLatin1String("true"))
        return SoundTransport::Virtual;
    const QString bus = property(properties, PA_PROP_DEVICE_BUS);
    if (bus == QLatin1String("usb"))
        return SoundTransport::Usb;
    // The API name catches a Bluetooth device whose bus property is missing.
    if (bus == QLatin1String("bluetooth") || property(properties, PA_PROP_DEVICE_API) == QLatin1String("bluez"))
        return SoundTransport::Bluetooth;
    if (bus == QLatin1String("firewire"))
        return SoundTransport::Firewire;
    // These buses lie inside the machine; the form factor serves when the bus does not settle it.
    if (bus == QLatin1String("pci") || bus == QLatin1String("isa") || bus == QLatin1String("platform")
        || property(properties, PA_PROP_DEVICE_FORM_FACTOR) == QLatin1String("internal"))
        return SoundTransport::BuiltIn;
    return SoundTransport::Unknown;
}

} // namespace platform
