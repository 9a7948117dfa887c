/*
 * Translates Qt Multimedia's cameras and sound inputs into CaptureDevice values and passes on its
 * change signals. The lists and watch() are independent: a listener told of a change has to ask
 * for the lists again.
 */
#include "platform/devices/QtCaptureDevices.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QMediaDevices>

namespace platform {

namespace {

template<typename Device>
QList<CaptureDevice> captureDevicesOf(const QList<Device> &devices)
{
    QList<CaptureDevice> listed;
    for (const Device &device : devices)
        listed.append({ QString::fromUtf8(device.id()), device.description() });
    return listed;
}

} // namespace

QString QtCaptureDevices::unavailableReason()
{
    // Qt Multimedia tells of changes through the application's event loop.
    if (!QCoreApplication::instance())
        return QStringLiteral("there is no application object to hear of attached devices");
    return {};
}

QString QtCaptureDevices::name() const
{
    return QStringLiteral("Qt Multimedia");
}

Result<QList<CaptureDevice>> QtCaptureDevices::videoInputs() const
{
    return captureDevicesOf(QMediaDevices::videoInputs());
}

Result<QList<CaptureDevice>> QtCaptureDevices::audioInputs() const
{
    return captureDevicesOf(QMediaDevices::audioInputs());
}

void QtCaptureDevices::watch(QObject *context, std::function<void()> changed)
{
    // Owned by context, so the watcher and its connections end with it; context must not be null.
    // Each call adds another watcher.
    auto *devices = new QMediaDevices(context);
    // The first connection takes a copy of the callback because the second one moves it away;
    // swapping copy and move would leave this one empty.
    QObject::connect(devices, &QMediaDevices::videoInputsChanged, context, changed);
    QObject::connect(devices, &QMediaDevices::audioInputsChanged, context, std::move(changed));
}

} // namespace platform
