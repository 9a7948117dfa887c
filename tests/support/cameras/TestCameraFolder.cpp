/*
 * Describes cameras as JSON files in a temporary folder, one file for each camera id. camera()
 * builds the description with a single format, plugIn() writes it out and plugOut() deletes it.
 */
#include "testsupport/TestCameraFolder.h"

#include "platform/camera/TestPatternCameras.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace testsupport {

platform::CameraInfo TestCameraFolder::camera(const QString &id, const QString &name, QSize size, double maxFps)
{
    platform::CameraFormat format;
    format.pixelFormat = platform::CameraPixelFormat::Yuyv;
    format.size = size;
    format.frameRates = { { 1, maxFps } };
    return { id, name, { format } };
}

bool TestCameraFolder::plugIn(const platform::CameraInfo &camera, const QString &fault) const
{
    // The description comes as JSON text; it is parsed again so that the fault can be added as one
    // more key.
    QJsonObject description = QJsonDocument::fromJson(platform::TestPatternCameras::describe(camera)).object();
    if (!fault.isEmpty())
        description.insert(QStringLiteral("fault"), fault);
    // In the same folder, because a rename is one step only within one file system.
    const QString part = mFolder.filePath(QStringLiteral(".") + camera.id + QStringLiteral(".part"));
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(description).toJson());
    file.close();
    // Over a file already there too, in one step.
    return std::rename(QFile::encodeName(part).constData(),
                       QFile::encodeName(mFolder.filePath(camera.id + QStringLiteral(".json"))).constData())
        == 0;
}

bool TestCameraFolder::plugOut(const QString &id) const
{
    return QFile::remove(mFolder.filePath(id + QStringLiteral(".json")));
}

} // namespace testsupport
