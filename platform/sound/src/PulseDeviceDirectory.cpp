/*
 * Lists the sound server's sinks and sources, tells its defaults and turns its subscription events
 * into posts on mDelivery. A query takes the connection's lock, starts an operation and waits
 * while a libpulse callback fills a local of the waiting method. Events come on the connection's
 * thread: device events are posted straight away, while a server event first asks for the server
 * info, which is then compared with mLastDefaults.
 */
#include "PulseDeviceDirectory.h"

#include "PulseDevices.h"

namespace platform {

namespace {

struct DeviceList
{
    QList<SoundDevice> devices;
};

// libpulse calls this once for each sink and once more with endOfList set and no info, so both are
// tested before info is read.
void appendSinkDevice(pa_context *, const pa_sink_info *info, int endOfList, void *list)
{
    if (!endOfList && info)
        static_cast<DeviceList *>(list)->devices.append(PulseDevices::fromSink(*info));
}

void appendSourceDevice(pa_context *, const pa_source_info *info, int endOfList, void *list)
{
    if (!endOfList && info)
        static_cast<DeviceList *>(list)->devices.append(PulseDevices::fromSource(*info));
}

// A failed request brings null info and leaves the defaults as they were; serverInfoArrived relies
// on that to see no change.
void readServerDefaults(pa_context *, const pa_server_info *info, void *defaults)
{
    if (!info)
        return;
    *static_cast<SoundDefaults *>(defaults) = { QString::fromUtf8(info->default_sink_name ? info->default_sink_name : ""),
                                                QString::fromUtf8(info->default_source_name ? info->default_source_name : "") };
}

} // namespace

PulseDeviceDirectory::PulseDeviceDirectory(std::unique_ptr<PulseThread> thread)
    : mThread(std::move(thread))
{
}

Result<std::unique_ptr<SoundDeviceDirectory>> PulseDeviceDirectory::open()
{
    Result<std::unique_ptr<PulseThread>> thread = PulseThread::connect(QStringLiteral("Pixmosa devices"));
    if (!thread)
        return thread.error();
    std::unique_ptr<PulseDeviceDirectory> directory(new PulseDeviceDirectory(std::move(thread).value()));
    // Declared after directory, so an error return releases the lock before the directory's
    // destructor takes it again.
    const PulseThread::Lock lock(*directory->mThread);
    pa_context *context = directory->mThread->context();
    // Set before the subscription is asked for, so that no early event is lost. The raw pointer
    // stays valid when the unique_ptr is moved out below.
    pa_context_set_subscribe_callback(context, &PulseDeviceDirectory::subscriptionEvent, directory.get());
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
    // The second request fills mLastDefaults as the starting point; without it the first server
    // event would look like a change of defaults.
    if (!directory->mThread->wait(pa_context_subscribe(context, mask, nullptr, nullptr))
        || !directory->mThread->wait(pa_context_get_server_info(context, &readServerDefaults, &directory->mLastDefaults)))
        return directory->refused(QStringLiteral("the sound server does not report its changes"));
    return std::unique_ptr<SoundDeviceDirectory>(std::move(directory));
}

PulseDeviceDirectory::~PulseDeviceDirectory()
{
    // Delivery closes first, then the callback is cleared under the lock, so that no subscription
    // event starts with a pointer to a destroyed directory.
    mDelivery.close();
    const PulseThread::Lock lock(*mThread);
    pa_context_set_subscribe_callback(mThread->context(), nullptr, nullptr);
}

// Called with the lock still held, so that the connection's last error belongs to the request that
// just failed.
Error PulseDeviceDirectory::refused(const QString &what) const
{
    return Error::make(kSoundServerErrorDomain, kSoundServerRefused, QStringLiteral("%1: %2").arg(what, mThread->lastError()));
}

Result<QList<SoundDevice>> PulseDeviceDirectory::devices(SoundDirection direction)
{
    DeviceList list;
    const PulseThread::Lock lock(*mThread);
    pa_context *context = mThread->context();
    pa_operation *operation = direction == SoundDirection::Output ? pa_context_get_sink_info_list(context, &appendSinkDevice, &list)
                                                                  : pa_context_get_source_info_list(context, &appendSourceDevice, &list);
    if (!mThread->wait(operation))
        return refused(QStringLiteral("the sound server did not list its devices"));
    return list.devices;
}

Result<SoundDefaults> PulseDeviceDirectory::defaults()
{
    SoundDefaults defaults;
    const PulseThread::Lock lock(*mThread);
    if (!mThread->wait(pa_context_get_server_info(mThread->context(), &readServerDefaults, &defaults)))
        return refused(QStringLiteral("the sound server did not tell its defaults"));
    return defaults;
}

void PulseDeviceDirectory::setEventHandler(EventHandler handler)
{
    mDelivery.setHandler(std::move(handler));
}

void PulseDeviceDirectory::subscriptionEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *directory)
{
    auto *self = static_cast<PulseDeviceDirectory *>(directory);
    // The low bits name the facility, the next ones the kind of change: 0x21 is a source (0x01)
    // removed (0x20), posted as DeviceRemoved with direction Input.
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        // The server changes for more than its defaults: ask which.
        if (pa_operation *operation = pa_context_get_server_info(context, &PulseDeviceDirectory::serverInfoArrived, self))
            pa_operation_unref(operation);
        return;
    }
    if (facility != PA_SUBSCRIPTION_EVENT_SINK && facility != PA_SUBSCRIPTION_EVENT_SOURCE)
        return;
    const auto what = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    SoundDeviceEvent event;
    event.kind = what == PA_SUBSCRIPTION_EVENT_NEW ? SoundDeviceEvent::DeviceAdded
        : what == PA_SUBSCRIPTION_EVENT_REMOVE     ? SoundDeviceEvent::DeviceRemoved
                                                   : SoundDeviceEvent::DeviceChanged;
    event.direction = facility == PA_SUBSCRIPTION_EVENT_SINK ? SoundDirection::Output : SoundDirection::Input;
    event.index = index;
    self->mDelivery.post(event);
}

void PulseDeviceDirectory::serverInfoArrived(pa_context *context, const pa_server_info *info, void *directory)
{
    auto *self = static_cast<PulseDeviceDirectory *>(directory);
    // Starts from the last known defaults, so that null info compares equal and posts nothing.
    SoundDefaults now = self->mLastDefaults;
    readServerDefaults(context, info, &now);
    if (now == self->mLastDefaults)
        return;
    self->mLastDefaults = now;
    // Direction and index only fill the event here: the default source may be what changed.
    self->mDelivery.post({ SoundDeviceEvent::DefaultsChanged, SoundDirection::Output, 0 });
}

} // namespace platform
