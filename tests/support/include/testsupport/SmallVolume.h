#pragma once

#include <QString>

namespace testsupport {

// The test program's own view of the mounts, made once: what it mounts there
// nobody else sees, and the programs it starts afterwards see it too. Only
// root may make one.
bool privateMountNamespace();

// A small file system of its own (tmpfs of `bytes`) mounted at `path` (made
// when missing) in the test's private mount namespace, and unmounted as it
// goes; empty, with the reason, where the test may not mount.
class SmallVolume
{
public:
    SmallVolume(qint64 bytes, const QString &path);
    ~SmallVolume();
    SmallVolume(const SmallVolume &) = delete;
    SmallVolume &operator=(const SmallVolume &) = delete;

    QString path() const { return mPath; }
    QString unavailableReason() const { return mReason; }

private:
    QString mPath;
    QString mReason;
};

} // namespace testsupport
