/*
 * Reads one extended attribute and decodes it as UTF-8, answering null for an absent or empty
 * value.
 */
#include "FolderComment.h"

#include "platform/foundation/FileUtilities.h"

QString FolderComment::read(const QString &path)
{
    const std::optional<QByteArray> comment
        = platform::FileUtilities::extendedAttribute(path, QStringLiteral("user.xdg.comment"));
    if (!comment || comment->isEmpty())
        return {};
    return QString::fromUtf8(*comment);
}
