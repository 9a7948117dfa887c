/*
 * Finds Video4Linux capture nodes through udev, reports when nodes come or go, and opens a stream
 * for a camera id. Listing rebuilds the map from id to node path, and opening reads that map,
 * listing again only when the id is missing from it. One udev context, made in the constructor,
 * serves both listing and watching; without it listing returns an error and watching does nothing.
 */
#include "platform/camera/V4l2Cameras.h"

#include "V4l2Node.h"
#include "V4l2Stream.h"

#include "platform/camera/V4l2Description.h"

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QSocketNotifier>

#include <libudev.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcV4l2, "pixmosa.platform.camera")

QString property(udev_device *device, const char *name)
{
    return QString::fromUtf8(udev_device_get_property_value(device, name));
}

// udev's reports of video4linux nodes coming and going, while its owner lives.
class UdevWatch : public QObject
{
public:
    // The owner becomes the QObject parent, so the watch is deleted with it and nobody else has to
    // keep the pointer. When the monitor cannot be set up the object stays, but without a
    // notifier, and `changed` is never called.
    UdevWatch(udev *context, QObject *owner, std::function<void()> changed)
        : QObject(owner), mChanged(std::move(changed))
    {
        mMonitor = udev_monitor_new_from_netlink(context, "udev");
        // The null device type lets every type of the subsystem through.
        if (!mMonitor || udev_monitor_filter_add_match_subsystem_devtype(mMonitor, "video4linux", nullptr) < 0
            || udev_monitor_enable_receiving(mMonitor) < 0) {
            qCWarning(lcV4l2) << "Cameras plugged in or out are not seen: udev's monitor is not available";
            return;
        }
        // The notifier works through the event loop of the thread that made the watch, so
        // `changed` is called on that thread.
        auto *notifier = new QSocketNotifier(udev_monitor_get_fd(mMonitor), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { receive(); });
    }

    ~UdevWatch() override
    {
        if (mMonitor)
            udev_monitor_unref(mMonitor);
    }

private:
    void receive()
    {
        bool any = false;
        // Empties the queue before telling anyone, so a burst becomes one call: three nodes
        // reported together lead to a single mChanged(). Each device is only a token here and is
        // released at once, because the receiver is expected to list again.
        while (udev_device *device = udev_monitor_receive_device(mMonitor)) {
            udev_device_unref(device);
            any = true;
        }
        if (any)
            mChanged();
    }

    udev_monitor *mMonitor = nullptr;
    std::function<void()> mChanged;
};

} // namespace

struct V4l2Cameras::Udev
{
    udev *context = nullptr;
    // The node of each camera as last listed.
    QHash<QString, QString> nodes;

    ~Udev()
    {
        if (context)
            udev_unref(context);
    }
};

V4l2Cameras::V4l2Cameras() : mUdev(std::make_unique<Udev>())
{
    mUdev->context = udev_new();
}

V4l2Cameras::~V4l2Cameras() = default;

QString V4l2Cameras::unavailableReason()
{
    // A context made only to see whether udev answers. A null string back means that it does.
    udev *context = udev_new();
    if (!context)
        return QStringLiteral("udev cannot be reached");
    udev_unref(context);
    return {};
}

QString V4l2Cameras::name() const
{
    return QStringLiteral("v4l2");
}

Result<QList<CameraInfo>> V4l2Cameras::cameras()
{
    if (!mUdev->context)
        return Error::make(kCameraErrorDomain, kCameraUnavailable, QStringLiteral("udev cannot be reached."));
    udev_enumerate *enumerate = udev_enumerate_new(mUdev->context);
    udev_enumerate_add_match_subsystem(enumerate, "video4linux");
    udev_enumerate_scan_devices(enumerate);
    QList<CameraInfo> cameras;
    // Cleared before filling, so a camera that has gone since the last listing is no longer found
    // by open().
    mUdev->nodes.clear();
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device *device = udev_device_new_from_syspath(mUdev->context, udev_list_entry_get_name(entry));
        // The device may have gone between the scan and this look at it; the others are still
        // listed.
        if (!device)
            continue;
        const QString path = QString::fromUtf8(udev_device_get_devnode(device));
        const V4l2Node node(path);
        // The node is open only for this round of the loop. Nodes that cannot be opened, or that
        // do not capture and stream, give no card name and are left out.
        const std::optional<QString> card = node.isOpen() ? node.captureCardName() : std::nullopt;
        if (card) {
            CameraInfo camera;
            // A missing "index" attribute reads as a null string, which toInt() turns into 0, the
            // index that adds no suffix to the id.
            camera.id = v4l2CameraId(property(device, "ID_SERIAL"), property(device, "ID_SERIAL_SHORT"),
                                     property(device, "ID_PATH"), path,
                                     QString::fromUtf8(udev_device_get_sysattr_value(device, "index")).toInt());
            camera.name = *card;
            camera.formats = node.formats();
            mUdev->nodes.insert(camera.id, path);
            cameras.append(camera);
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    return cameras;
}

void V4l2Cameras::watch(QObject *context, std::function<void()> changed)
{
    // Not a leak: `context` owns the watch as its parent.
    if (mUdev->context)
        new UdevWatch(mUdev->context, context, std::move(changed));
}

Result<std::unique_ptr<CameraStream>> V4l2Cameras::open(const CameraStreamSettings &settings,
                                                        CameraStream::FrameHandler frames,
                                                        CameraStream::EndHandler ended)
{
    // A path from the last listing is used as it stands, without asking udev again. If that node
    // has since gone, the failure comes from V4l2Stream::open() and not from the check below.
    if (!mUdev->nodes.contains(settings.cameraId)) {
        const Result<QList<CameraInfo>> listed = cameras();
        if (!listed)
            return listed.error();
    }
    const QString path = mUdev->nodes.value(settings.cameraId);
    if (path.isEmpty())
        return Error::make(kCameraErrorDomain, kCameraNotFound,
                           QStringLiteral("No camera %1 is attached.").arg(settings.cameraId));
    return V4l2Stream::open(path, settings, std::move(frames), std::move(ended));
}

} // namespace platform
