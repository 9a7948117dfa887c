#include "testsupport/SmallVolume.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

bool privateMountNamespace()
{
    static const bool made = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

SmallVolume::SmallVolume(qint64 bytes, const QString &path)
{
    if (::geteuid() != 0) {
        mReason = QStringLiteral("only root may mount the small file system the test fills");
        return;
    }
    QDir().mkpath(path);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (!privateMountNamespace() || ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) != 0) {
        mReason = QStringLiteral("no file system can be mounted in a private mount namespace here");
        return;
    }
    mPath = path;
}

SmallVolume::~SmallVolume()
{
    if (!mPath.isEmpty())
        ::umount2(QFile::encodeName(mPath).constData(), MNT_DETACH);
}

} // namespace testsupport
