/*
 * Turns a folder of JSON files into cameras. Listing and opening both read the folder afresh, so
 * no list is cached and a file added or removed counts at the next call. Opening finds the file by
 * camera id, checks it for a fault, settles the frame rate and passes the file's path on to the
 * stream. Watching relies on the file system's notices about the folder.
 */
#include "platform/camera/TestPatternCameras.h"

#include "TestPatternStream.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <tuple>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTestCameras, "pixmosa.platform.camera")

const QList<std::pair<QString, CameraPixelFormat>> &pixelFormatNames()
{
    // Other has no name here, so a file cannot ask for it.
    static const QList<std::pair<QString, CameraPixelFormat>> names = {
        { QStringLiteral("YUYV"), CameraPixelFormat::Yuyv },
        { QStringLiteral("NV12"), CameraPixelFormat::Nv12 },
        { QStringLiteral("MJPG"), CameraPixelFormat::Mjpeg },
        { QStringLiteral("H264"), CameraPixelFormat::H264 },
        { QStringLiteral("BGRA"), CameraPixelFormat::Bgra },
    };
    return names;
}

// Gives a format only when all of it is usable; one bad rate range refuses the whole format.
std::optional<CameraFormat> parseFormat(const QJsonObject &object)
{
    CameraFormat format;
    // A missing name means BGRA, while an unknown one leaves `known` false and is refused below.
    const QString name = object.value(QStringLiteral("pixelFormat")).toString(QStringLiteral("BGRA"));
    bool known = false;
    for (const auto &[text, pixelFormat] : pixelFormatNames()) {
        if (text == name) {
            format.pixelFormat = pixelFormat;
            known = true;
        }
    }
    // A missing or non-numeric width or height becomes 0, which makes the size empty and so
    // refused.
    format.size = QSize(object.value(QStringLiteral("width")).toInt(), object.value(QStringLiteral("height")).toInt());
    if (!known || format.size.isEmpty() || format.size.width() > 8192 || format.size.height() > 8192)
        return std::nullopt;
    for (const QJsonValue &value : object.value(QStringLiteral("frameRates")).toArray()) {
        const QJsonObject range = value.toObject();
        const FrameRateRange rates { range.value(QStringLiteral("minimum")).toDouble(),
                                     range.value(QStringLiteral("maximum")).toDouble() };
        // The minimum must not exceed the maximum, since chooseFrameRate clamps between them and
        // std::clamp requires that order.
        if (rates.minimum <= 0 || rates.maximum < rates.minimum || rates.maximum > 1000)
            return std::nullopt;
        format.frameRates.append(rates);
    }
    if (format.frameRates.isEmpty())
        return std::nullopt;
    return format;
}

} // namespace

TestPatternCameras::TestPatternCameras(QString folder) : mFolder(std::move(folder)) {}

QString TestPatternCameras::unavailableReason()
{
    // Reads the variable itself, as it runs without an instance and so has no mFolder.
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        return QStringLiteral("%1 names no folder of test cameras").arg(QLatin1String(kFolderVariable));
    if (!QDir(folder).exists())
        return QStringLiteral("the folder of test cameras %1 does not exist").arg(folder);
    return {};
}

Result<CameraInfo> TestPatternCameras::parse(const QByteArray &json, const QString &fallbackId)
{
    // Errors name the fallback id, because the description's own id may be unreadable.
    const auto refused = [&](const QString &why) {
        return Error::make(kCameraErrorDomain, kCameraNotFound,
                           QStringLiteral("The test camera %1 is not described well: %2").arg(fallbackId, why));
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return refused(parseError.errorString());
    const QJsonObject object = document.object();
    CameraInfo camera;
    // The id is settled first because it is the default for the name: a file "desk.json" with
    // neither gives "desk" for both.
    camera.id = object.value(QStringLiteral("id")).toString(fallbackId);
    camera.name = object.value(QStringLiteral("name")).toString(camera.id);
    for (const QJsonValue &value : object.value(QStringLiteral("formats")).toArray()) {
        const std::optional<CameraFormat> format = parseFormat(value.toObject());
        // One unusable format refuses the camera as a whole instead of listing it with fewer
        // formats.
        if (!format)
            return refused(QStringLiteral("a format without a known pixel format, size or frame rates"));
        camera.formats.append(*format);
    }
    if (camera.id.isEmpty() || camera.formats.isEmpty())
        return refused(QStringLiteral("no id or no formats"));
    return camera;
}

// Writes the keys that parse() reads, so a camera with named pixel formats comes back from its
// description. A fault is not part of CameraInfo and is not written.
QByteArray TestPatternCameras::describe(const CameraInfo &camera)
{
    QJsonArray formats;
    for (const CameraFormat &format : camera.formats) {
        QJsonArray rates;
        for (const FrameRateRange &range : format.frameRates)
            rates.append(QJsonObject { { QStringLiteral("minimum"), range.minimum },
                                       { QStringLiteral("maximum"), range.maximum } });
        formats.append(QJsonObject { { QStringLiteral("pixelFormat"), pixelFormatName(format.pixelFormat) },
                                     { QStringLiteral("width"), format.size.width() },
                                     { QStringLiteral("height"), format.size.height() },
                                     { QStringLiteral("frameRates"), rates } });
    }
    const QJsonObject object { { QStringLiteral("id"), camera.id },
                               { QStringLiteral("name"), camera.name },
                               { QStringLiteral("formats"), formats } };
    return QJsonDocument(object).toJson();
}

std::optional<Error> TestPatternCameras::faultOf(const QByteArray &json, const QString &cameraId)
{
    static const QList<std::tuple<QString, CameraErrorCode, QString>> faults = {
        { QStringLiteral("busy"), kCameraBusy, QStringLiteral("The camera %1 is in use by another program.") },
        { QStringLiteral("formatRefused"), kCameraFormatRefused, QStringLiteral("The camera %1 refuses the format.") },
        { QStringLiteral("failed"), kCameraStreamFailed, QStringLiteral("The camera %1 stopped delivering pictures.") },
    };
    // Broken JSON yields an empty object and thus an empty fault name, which matches no entry, so
    // it counts as no fault here.
    const QString fault = QJsonDocument::fromJson(json).object().value(QStringLiteral("fault")).toString();
    for (const auto &[name, code, text] : faults) {
        if (name == fault)
            return Error::make(kCameraErrorDomain, code, text.arg(cameraId));
    }
    return std::nullopt;
}

QString TestPatternCameras::name() const
{
    return QStringLiteral("testpattern");
}

Result<QList<CameraInfo>> TestPatternCameras::cameras()
{
    // The empty path is tested on its own because QDir takes it for the current directory, which
    // would exist.
    if (mFolder.isEmpty() || !QDir(mFolder).exists())
        return Error::make(kCameraErrorDomain, kCameraUnavailable,
                           QStringLiteral("There is no folder of test cameras at \"%1\".").arg(mFolder));
    QList<CameraInfo> cameras;
    for (const DescribedCamera &described : describedCameras())
        cameras.append(described.camera);
    return cameras;
}

QList<TestPatternCameras::DescribedCamera> TestPatternCameras::describedCameras() const
{
    QDir folder(mFolder);
    QList<DescribedCamera> cameras;
    // Sorting by file name keeps the order the same from one listing to the next.
    const QStringList files = folder.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        QFile file(folder.filePath(fileName));
        // A file may vanish between the listing and this point; it is then skipped like a camera
        // already unplugged.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Drops the five characters of ".json": "test-camera-a.json" gives "test-camera-a".
        Result<CameraInfo> camera = parse(file.readAll(), fileName.chopped(5));
        // A bad description costs only its own camera: it is logged and the others are still
        // listed.
        if (camera)
            cameras.append({ file.fileName(), std::move(camera).value() });
        else
            qCWarning(lcTestCameras).noquote() << camera.error().localizedDescription();
    }
    return cameras;
}

void TestPatternCameras::watch(QObject *context, std::function<void()> changed)
{
    // The watcher is a child of `context` and is deleted with it, which ends the calls to
    // `changed`.
    auto *watcher = new QFileSystemWatcher(QStringList { mFolder }, context);
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, context,
                     [changed = std::move(changed)](const QString &) { changed(); });
}

Result<std::unique_ptr<CameraStream>> TestPatternCameras::open(const CameraStreamSettings &settings,
                                                               CameraStream::FrameHandler frames,
                                                               CameraStream::EndHandler ended)
{
    // Ids come from the files' contents and may repeat; the last match in file name order is the
    // one opened.
    QString file;
    for (const DescribedCamera &described : describedCameras()) {
        if (described.camera.id == settings.cameraId)
            file = described.file;
    }
    if (file.isEmpty())
        return Error::make(kCameraErrorDomain, kCameraNotFound,
                           QStringLiteral("No camera %1 is attached.").arg(settings.cameraId));
    // The fault is read from the file again because DescribedCamera does not carry it. It is
    // checked before the size, so a busy camera reports busy even when the size asked is empty.
    if (QFile described(file); described.open(QIODevice::ReadOnly)) {
        if (std::optional<Error> fault = faultOf(described.readAll(), settings.cameraId))
            return *fault;
    }
    if (settings.format.size.isEmpty())
        return Error::make(kCameraErrorDomain, kCameraFormatRefused,
                           QStringLiteral("The camera %1 has no pictures of that size.").arg(settings.cameraId));
    CameraStreamSettings chosen = settings;
    // With a range of 1 to 30, asking 0 gives 30 and asking 45 gives 30 as well.
    chosen.frameRate = chooseFrameRate(settings.format, settings.frameRate);
    // The format comes from the caller and may list no rates, which gives 0; the stream needs a
    // positive rate to pace itself.
    if (chosen.frameRate <= 0)
        chosen.frameRate = 30;
    // The stream gets the file's path along with the settings, since the file's removal or a fault
    // named in it later is what ends the stream.
    return std::unique_ptr<CameraStream>(
        std::make_unique<TestPatternStream>(chosen, file, std::move(frames), std::move(ended)));
}

} // namespace platform
