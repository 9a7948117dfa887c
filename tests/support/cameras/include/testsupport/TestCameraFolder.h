#pragma once

#include "platform/camera/Cameras.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder of test-pattern cameras: a camera's file is written aside and
// renamed in, as a test in another process would, so that it is never seen
// half written; removing it plugs the camera out.
class TestCameraFolder
{
public:
    QString path() const { return mFolder.path(); }

    // A camera of one YUYV format of `size` at 1 to `maxFps` frames a second.
    static platform::CameraInfo camera(const QString &id, const QString &name, QSize size = QSize(640, 480),
                                       double maxFps = 30);
    // Whether its file is in place; a camera already in is replaced. A fault
    // ("busy", "formatRefused", "failed") ends its streams and refuses new ones.
    bool plugIn(const platform::CameraInfo &camera, const QString &fault = {}) const;
    bool plugOut(const QString &id) const;

private:
    QTemporaryDir mFolder;
};

} // namespace testsupport
