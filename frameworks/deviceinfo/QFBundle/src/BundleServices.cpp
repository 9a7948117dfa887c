/*
 * Answers each fact from the bundle's information dictionary, its identifier or its folder's
 * comment. The cached facts pair a small reader function with a BundleValueCache of their own,
 * which runs the reader only for a folder it has not seen. Name and comment bypass the caches.
 */
#include "QFBundle/BundleServices.h"

#include "BundleValueCache.h"
#include "FolderComment.h"

#include "platform/foundation/Bundle.h"

namespace {

// A value of the information dictionary as text: strings as they are, numbers in
// their decimal form (a build number is sometimes stored as an integer); anything
// else, or a missing key, gives a null string.
QString infoString(const platform::Bundle &bundle, const QString &key)
{
    const QVariant value = bundle.objectForInfoDictionaryKey(key);
    // An integer build number such as 42 becomes "42", while a boolean, list or dictionary falls
    // to the default and counts as absent.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return {};
    }
}

QString readVersion(const platform::Bundle &bundle)
{
    return infoString(bundle, QStringLiteral("CFBundleShortVersionString"));
}

QString readIdentifier(const platform::Bundle &bundle)
{
    const QString identifier = bundle.bundleIdentifier();
    // Turns an empty identifier into a null one, so callers can test for absence with isNull()
    // alone.
    return identifier.isEmpty() ? QString() : identifier;
}

QString readBuildVersion(const platform::Bundle &bundle)
{
    return infoString(bundle, QStringLiteral("CFBundleVersion"));
}

QString readSignature(const platform::Bundle &bundle)
{
    return infoString(bundle, QStringLiteral("CFBundleSignature"));
}

} // namespace

QString BundleServices::applicationVersion(const platform::Bundle &bundle)
{
    // One static cache per function: the cache's key is only the folder, so sharing one between
    // facts would mix their values. The language makes its first construction thread-safe.
    static BundleValueCache cache(readVersion);
    return cache.value(bundle);
}

QString BundleServices::applicationIdentifier(const platform::Bundle &bundle)
{
    static BundleValueCache cache(readIdentifier);
    return cache.value(bundle);
}

QString BundleServices::applicationBuildVersion(const platform::Bundle &bundle)
{
    static BundleValueCache cache(readBuildVersion);
    return cache.value(bundle);
}

QString BundleServices::applicationSignature(const platform::Bundle &)
{
    static BundleValueCache cache(readSignature);
    // The key is the main bundle's folder too, so this cache holds a single entry whichever bundle
    // callers pass.
    return cache.value(platform::Bundle::mainBundle());
}

QString BundleServices::applicationName(const platform::Bundle &)
{
    return infoString(platform::Bundle::mainBundle(), QStringLiteral("CFBundleName"));
}

QString BundleServices::finderComment(const platform::Bundle &bundle)
{
    return FolderComment::read(bundle.bundlePath());
}
