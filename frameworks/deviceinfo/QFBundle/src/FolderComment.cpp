#include "FolderComment.h"

#include <QFile>
#include <sys/xattr.h>

namespace {
constexpr char kCommentAttribute[] = "user.xdg.comment";
}

QString FolderComment::read(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QByteArray name = QFile::encodeName(path);
    const ssize_t size = ::getxattr(name.constData(), kCommentAttribute, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray value(size, Qt::Uninitialized);
    // A comment that grew since its size was asked for fails with ERANGE and counts
    // as unreadable, like any other failure.
    const ssize_t read = ::getxattr(name.constData(), kCommentAttribute, value.data(), value.size());
    if (read <= 0)
        return {};
    value.truncate(read);
    return QString::fromUtf8(value);
}
