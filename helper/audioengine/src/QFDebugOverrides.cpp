/*
 * Reads dictionaries of overrides from property lists below the home directory; builds with
 * NDEBUG, and files that are missing, unreadable or not a dictionary, give nullopt.
 */
#include "helper/audioengine/QFDebugOverrides.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>

bool QFDebugOverrides::areRead()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::optional<QVariantMap> QFDebugOverrides::dictionaryAt(const QString &homeRelativePath)
{
    if (!areRead())
        return std::nullopt;
    const QString path = QDir::home().filePath(homeRelativePath);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const platform::Result<QVariant> contents = platform::PropertyList::readFile(path);
    if (!contents || contents.value().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return contents.value().toMap();
}
