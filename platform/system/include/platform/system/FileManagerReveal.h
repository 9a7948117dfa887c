#pragma once

#include <QString>

namespace platform {

// Shows a file in the desktop's file manager, selected in its folder:
// org.freedesktop.FileManager1.ShowItems on the session bus, or, when no
// file manager answers there, the folder opened by the desktop's handler.
class FileManagerReveal
{
public:
    FileManagerReveal() = delete;

    static constexpr const char *kService = "org.freedesktop.FileManager1";
    static constexpr const char *kPath = "/org/freedesktop/FileManager1";

    // Whether the file manager or the folder's handler took it.
    static bool showItem(const QString &path);
};

} // namespace platform
