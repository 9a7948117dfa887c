#pragma once

#include <QString>
#include <optional>

class NSBundleServices
{
public:
    // The identity of the program that launched this process: on Linux the
    // file name of the parent process's executable; empty when it cannot be
    // read.
    static std::optional<QString> parentAppBundleId();
    // The path of the file named `key` in the user's Documents folder; empty
    // when there is no Documents folder or the key is empty or leaves the folder.
    static std::optional<QString> filePath(const QString &key);
};
