#pragma once

#include "platform/camera/Cameras.h"

#include <QString>

#include <optional>

namespace platform {

// Cameras that stand in for real ones where there are none (CI, tests): each
// is a JSON file in a folder, by default the one PIXMOSA_TEST_CAMERAS names:
//
//   { "name": "Test Camera A", "id": "test-camera-a",
//     "formats": [ { "pixelFormat": "YUYV", "width": 640, "height": 480,
//                    "frameRates": [ { "minimum": 1, "maximum": 30 } ] } ] }
//
// The id defaults to the file's name without ".json". Putting a file into the
// folder plugs a camera in, removing it plugs it out, also from another
// process (write the file under another name and rename it in, so that it is
// never seen half written). A stream shows the TestPattern at its rate, paced
// on the monotonic clock; once the camera's file is gone the stream ends with
// kCameraDisconnected.
//
// A file may name a fault, as a real camera has them: "fault": "busy"
// (another program holds it), "formatRefused" or "failed". A camera with a
// fault does not open, and a stream whose file comes to name one ends with it.
class TestPatternCameras : public Cameras
{
public:
    static constexpr const char *kFolderVariable = "PIXMOSA_TEST_CAMERAS";

    explicit TestPatternCameras(QString folder = qEnvironmentVariable(kFolderVariable));

    // Why there are no test cameras in this session; empty when there are.
    static QString unavailableReason();

    // The file that describes a camera; the pure form of what the folder holds.
    static Result<CameraInfo> parse(const QByteArray &json, const QString &fallbackId);
    static QByteArray describe(const CameraInfo &camera);
    // The error a described fault stands for; none for no fault or an unknown one.
    static std::optional<Error> faultOf(const QByteArray &json, const QString &cameraId);

    QString name() const override;
    Result<QList<CameraInfo>> cameras() override;
    void watch(QObject *context, std::function<void()> changed) override;
    Result<std::unique_ptr<CameraStream>> open(const CameraStreamSettings &settings,
                                               CameraStream::FrameHandler frames,
                                               CameraStream::EndHandler ended) override;

private:
    struct DescribedCamera
    {
        QString file;
        CameraInfo camera;
    };
    QList<DescribedCamera> describedCameras() const;

    QString mFolder;
};

} // namespace platform
