#pragma once

#include <QString>

// The checks a name passes before it becomes part of a path: document names
// (typed by the user, taken from web pages, imports and the phone) and the
// file names of web archives. A name is one path component: it is refused
// when it is empty, ".", "..", or holds a "/" or a NUL.
class KLDocumentNames
{
public:
    static bool isSafeFileName(const QString &name);
    // Whether `path`, once "." and ".." are resolved and the folders that
    // exist have their symbolic links followed, lies inside `folder` (and is
    // not the folder itself).
    static bool isInsideFolder(const QString &path, const QString &folder);
    // The bundle path "<folder>/<name>.<extension>"; empty when the name is
    // not safe or the result would leave the folder.
    static QString bundlePathInFolder(const QString &folder, const QString &name, const QString &extension);
};
