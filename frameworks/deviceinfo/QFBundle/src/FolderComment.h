#pragma once

#include <QString>

// The comment that file managers keep for a file or folder, in the extended
// attribute "user.xdg.comment".
class FolderComment
{
public:
    FolderComment() = delete;

    // The comment of path; a null string when it has none or it cannot be read.
    static QString read(const QString &path);
};
