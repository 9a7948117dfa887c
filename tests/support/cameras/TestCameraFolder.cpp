#include "testsupport/TestCameraFolder.h"

#include "platform/camera/TestPatternCameras.h"

#include <QFile>

namespace testsupport {

platform::CameraInfo TestCameraFolder::camera(const QString &id, const QString &name, QSize size, double maxFps)
{
    platform::CameraFormat format;
    format.pixelFormat = platform::CameraPixelFormat::Yuyv;
    format.size = size;
    format.frameRates = { { 1, maxFps } };
    return { id, name, { format } };
}

bool TestCameraFolder::plugIn(const platform::CameraInfo &camera) const
{
    QFile file(mFolder.filePath(QStringLiteral(".") + camera.id + QStringLiteral(".part")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(platform::TestPatternCameras::describe(camera));
    file.close();
    return file.rename(mFolder.filePath(camera.id + QStringLiteral(".json")));
}

bool TestCameraFolder::plugOut(const QString &id) const
{
    return QFile::remove(mFolder.filePath(id + QStringLiteral(".json")));
}

} // namespace testsupport
