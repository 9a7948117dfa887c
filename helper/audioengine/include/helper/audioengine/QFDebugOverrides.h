#pragma once

#include <QVariantMap>

#include <optional>

// Tuning files a developer may put in the home folder to try settings out
// ("Music/ReverbParams.plist"): read by debug builds only, so that nothing
// outside the program changes what a user hears.
class QFDebugOverrides
{
public:
    static bool areRead();
    // The dictionary of the file under the home folder; nothing when the
    // build does not read them, or the file is missing or unreadable.
    static std::optional<QVariantMap> dictionaryAt(const QString &homeRelativePath);
};
