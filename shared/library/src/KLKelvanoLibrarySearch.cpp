/*
 * Finds the package of an earlier product's library and remembers its path, in the service
 * registry for this run and in the user defaults for later ones. The asynchronous search answers
 * at once from a remembered path; otherwise it runs searchKelvanoLibraryPath on a queue of one
 * thread and reports through the main dispatch.
 */
#include "shared/library/KLKelvanoLibrarySearch.h"

#include "shared/library/KLFileManager.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Dispatch.h"

#include <QFileInfo>
#include <QThreadPool>

#include <mutex>

namespace {

// The path found, as the registry keeps it.
class KLFoundLibrary : public KLService
{
public:
    explicit KLFoundLibrary(QString path) : path(std::move(path)) {}
    const QString path;
};

// Guards the factory below. Both are function statics, so they are made on first use, whatever
// order the files are initialised in.
std::mutex &factoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<std::unique_ptr<KLFileManager>()> &factory()
{
    static std::function<std::unique_ptr<KLFileManager>()> made;
    return made;
}

std::unique_ptr<KLFileManager> makeFileManager()
{
    // The lock is held while the factory runs, so a factory must not call setFileManagerFactory:
    // the mutex is not recursive.
    const std::lock_guard lock(factoryMutex());
    return factory() ? factory()() : std::make_unique<KLFileManager>();
}

} // namespace

void KLKelvanoLibrarySearch::setFileManagerFactory(std::function<std::unique_ptr<KLFileManager>()> made)
{
    const std::lock_guard lock(factoryMutex());
    factory() = std::move(made);
}

QString KLKelvanoLibrarySearch::rememberedPath()
{
    auto &registry = KLAppServices::appServices();
    QString path;
    // The registry is asked first; the defaults matter when nothing was registered in this run.
    if (const auto found = registry.serviceForKey<KLFoundLibrary>(kKelvanoMigrationService))
        path = found->path;
    else
        path = KLUserDefaults::stringForKey(kKelvanoMigrationService);
    if (path.isEmpty() || QFileInfo(path).isDir())
        return path;
    // Moved or deleted since: never offer a library that is gone.
    registry.unregisterService(kKelvanoMigrationService);
    KLUserDefaults::removeObjectForKey(kKelvanoMigrationService);
    return {};
}

void KLKelvanoLibrarySearch::rememberKelvanoLibrary(const QString &path)
{
    KLAppServices::appServices().registerServiceObject(std::make_shared<KLFoundLibrary>(path), kKelvanoMigrationService);
    KLUserDefaults::setObject(path, kKelvanoMigrationService);
}

void KLKelvanoLibrarySearch::searchForKelvanoLibrary(Found found)
{
    // Here the callback runs before this method returns, on the caller's thread. Callers must be
    // ready for both this and the later call.
    if (!rememberedPath().isEmpty()) {
        found(true);
        return;
    }
    // One search at a time, in the order asked ("com.quenfield.LibrarySearchQueue").
    static QThreadPool searchQueue;
    searchQueue.setMaxThreadCount(1);
    searchQueue.start([found = std::move(found)]() mutable {
        const bool any = !searchKelvanoLibraryPath().isEmpty();
        platform::dispatchMain([found = std::move(found), any] { found(any); });
    });
}

QString KLKelvanoLibrarySearch::searchKelvanoLibraryPath()
{
    // Asked again although the caller may just have done so: a search queued earlier can have
    // found the library in the meantime.
    if (const QString remembered = rememberedPath(); !remembered.isEmpty())
        return remembered;
    const std::unique_ptr<KLFileManager> manager = makeFileManager();
    const std::optional<QStringList> items
        = manager->checkForFileWithExtension(QStringLiteral("*.") + KLAppInfo::kelvanoPackageExtension());
    // No value, from a timeout or an abort, and an empty list end alike. Nothing is remembered, so
    // the next call searches anew.
    if (!items || items->isEmpty())
        return {};
    rememberKelvanoLibrary(items->first());
    return items->first();
}

bool KLKelvanoLibrarySearch::isKelvanoLibraryMigrated()
{
    return KLUserDefaults::boolForKey(kKelvanoDBMigrationToPixmosaKey);
}

void KLKelvanoLibrarySearch::setKelvanoLibraryMigrated()
{
    KLUserDefaults::setBool(true, kKelvanoDBMigrationToPixmosaKey);
}
