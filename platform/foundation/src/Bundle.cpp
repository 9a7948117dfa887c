/*
 * Finds a bundle's Info.plist values, property lists, other resources and localized strings below
 * one stored folder path. The lookups build on each other: single keys and the identifier go
 * through infoDictionary(), which reads Info.plist once per object, and property lists are located
 * by pathForResource(). The main bundle is the last entry of a process-wide list guarded by a
 * mutex. setMainBundlePath() appends to that list, so a reference taken earlier goes on naming the
 * bundle it was taken from.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <vector>

Q_LOGGING_CATEGORY(lcBundle, "pixmosa.platform.bundle")

namespace platform {

namespace {

const QString kInfoPlistName = QStringLiteral("Info.plist");
const QString kDefaultStringTable = QStringLiteral("Localizable");

// The running executable; /proc/self/exe serves before a QCoreApplication exists.
QFileInfo executableFile()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath());
    // canonicalFilePath() follows the link to the real program file; unresolved, the program would
    // seem to be called exe.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

QString defaultMainBundlePath()
{
    const QFileInfo executable = executableFile();
    // A program at /opt/x/bin/app gets /opt/x/share/pixmosa/app. The path is worked out as text,
    // whether or not the folder exists.
    return QDir::cleanPath(executable.absolutePath() + QStringLiteral("/../share/pixmosa/") + executable.fileName());
}

// The main bundle and every main bundle it replaced: references handed out by
// mainBundle() stay valid for the life of the process.
struct MainBundleState
{
    QMutex mutex;
    // Held by pointer, so that a Bundle keeps its address when the vector grows.
    std::vector<std::unique_ptr<Bundle>> bundles;
};

MainBundleState &mainBundleState()
{
    static MainBundleState state;
    return state;
}

} // namespace

Bundle &Bundle::mainBundle()
{
    MainBundleState &state = mainBundleState();
    QMutexLocker lock(&state.mutex);
    // The default is made only when nothing has been set before the first use.
    if (state.bundles.empty())
        state.bundles.push_back(std::make_unique<Bundle>(defaultMainBundlePath()));
    return *state.bundles.back();
}

void Bundle::setMainBundlePath(const QString &path)
{
    MainBundleState &state = mainBundleState();
    QMutexLocker lock(&state.mutex);
    // An empty path goes back to the default location, as a new entry with its own unread
    // Info.plist.
    state.bundles.push_back(std::make_unique<Bundle>(path.isEmpty() ? defaultMainBundlePath() : path));
}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    // The path is made absolute so that a later change of the working directory does not move the
    // bundle.
    return std::make_shared<Bundle>(QFileInfo(path).absoluteFilePath());
}

Bundle::Bundle(QString path) : mPath(std::move(path)) {}

QString Bundle::resourcePath() const
{
    return mPath;
}

QVariantMap Bundle::infoDictionary() const
{
    // Threads that arrive together wait for a single read. A failed read is kept as an empty map
    // too, so an Info.plist added later is not seen by this object.
    std::call_once(mInfoOnce, [this] { mInfo = readInfoDictionary(); });
    return mInfo;
}

QVariantMap Bundle::readInfoDictionary() const
{
    const QString path = QDir(mPath).filePath(kInfoPlistName);
    if (!QFileInfo::exists(path)) {
        qCDebug(lcBundle) << "no" << kInfoPlistName << "in" << mPath;
        return {};
    }
    const Result<QVariant> plist = PropertyList::readFile(path);
    if (!plist) {
        qCWarning(lcBundle).noquote() << "cannot read" << path << ":" << plist.error().localizedDescription();
        return {};
    }
    if (plist->typeId() != QMetaType::QVariantMap) {
        qCWarning(lcBundle).noquote() << path << "does not hold a dictionary";
        return {};
    }
    return plist->toMap();
}

QVariant Bundle::objectForInfoDictionaryKey(const QString &key) const
{
    return infoDictionary().value(key);
}

QString Bundle::bundleIdentifier() const
{
    return objectForInfoDictionaryKey(QStringLiteral("CFBundleIdentifier")).toString();
}

QString Bundle::pathForResource(const QString &name, const QString &extension) const
{
    if (name.isEmpty())
        return {};
    QString fileName = name;
    // Both plist and .plist turn Info into Info.plist.
    if (!extension.isEmpty())
        fileName += extension.startsWith(u'.') ? extension : u'.' + extension;
    const QFileInfo resource(QDir(resourcePath()).filePath(fileName));
    return resource.exists() ? resource.absoluteFilePath() : QString();
}

Result<QVariant> Bundle::propertyListResource(const QString &name) const
{
    const QString path = pathForResource(name, QStringLiteral("plist"));
    if (path.isEmpty()) {
        return Error::make(kBundleErrorDomain, MissingResourceError,
                           QStringLiteral("The resource \u201c%1.plist\u201d is missing from %2.").arg(name, mPath));
    }
    Result<QVariant> contents = PropertyList::readFile(path);
    // A failure is wrapped rather than passed on, so that a caller can tell a missing resource
    // from an unreadable one by the code.
    if (contents)
        return contents;
    return Error::make(kBundleErrorDomain, UnreadableResourceError,
                       QStringLiteral("The resource \u201c%1\u201d cannot be read: %2")
                           .arg(path, contents.error().localizedDescription()));
}

QString Bundle::localizedString(const QString &key, const QString &value, const QString &table) const
{
    const QString tableName = table.isEmpty() ? kDefaultStringTable : table;
    return StringTable::forResourceFolder(resourcePath(), tableName).lookup(key, value);
}

} // namespace platform
