/*
 * Keeps one process-wide table per base type, from class names to type-erased factories.
 * classTableFor() finds or creates the table, add() fills it, and lookups hand out copies. Lookups
 * share a table's lock, while a registration holds it alone.
 */
#include "platform/foundation/ClassRegistry.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::detail {

namespace {
Q_LOGGING_CATEGORY(lcClassRegistry, "pixmosa.platform.classregistry")
}

bool ClassTable::add(const QString &name, std::any factory)
{
    if (name.isEmpty() || !factory.has_value()) {
        qCCritical(lcClassRegistry).noquote()
            << "registration for" << mBaseName << "refused: a class needs a name and a factory";
        return false;
    }
    std::unique_lock lock(mMutex);
    if (mFactories.contains(name)) {
        // Unlocked before logging, so that a message handler which queries this table does not
        // deadlock.
        lock.unlock();
        qCCritical(lcClassRegistry).noquote()
            << "a class named" << name << "is already registered for" << mBaseName << "; the first registration stays";
        return false;
    }
    mFactories.insert(name, std::move(factory));
    return true;
}

std::any ClassTable::factory(const QString &name) const
{
    std::shared_lock lock(mMutex);
    // An unknown name gives an empty std::any. A known factory is copied out under the lock and
    // can then be called without it.
    return mFactories.value(name);
}

bool ClassTable::contains(const QString &name) const
{
    std::shared_lock lock(mMutex);
    return mFactories.contains(name);
}

QStringList ClassTable::names() const
{
    QStringList names;
    {
        std::shared_lock lock(mMutex);
        names = mFactories.keys();
    }
    // Sorted for a stable order, on a private copy after the lock is gone.
    names.sort();
    return names;
}

Error ClassTable::unknownClassError(const QString &name) const
{
    return Error::make(kClassRegistryErrorDomain, kClassRegistryUnknownClass,
                       QStringLiteral("No class named %1 is registered for %2.").arg(name, mBaseName));
}

ClassTable &classTableFor(const std::type_info &base)
{
    // Never destroyed, so that registries stay usable while other libraries'
    // static objects go away at exit.
    static std::mutex *const mutex = new std::mutex;
    static auto *const tables = new std::unordered_map<std::string, std::unique_ptr<ClassTable>>;
    const std::lock_guard lock(*mutex);
    // Keyed by the type's name, not the address of its type_info, as libraries may each hold a
    // type_info for the same base.
    std::unique_ptr<ClassTable> &table = (*tables)[base.name()];
    if (!table)
        table = std::make_unique<ClassTable>(typeName(base));
    // The table stays valid after the lock goes: the map owns it by pointer and no entry is
    // erased.
    return *table;
}

QString typeName(const std::type_info &type)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    // __cxa_demangle() allocates with malloc(); on failure the pointer is null, which free()
    // accepts.
    std::free(demangled);
    return name;
}

} // namespace platform::detail
