#pragma once

#include "platform/foundation/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <type_traits>
#include <typeinfo>

namespace platform {

inline const QString kClassRegistryErrorDomain = QStringLiteral("pixmosa.platform.ClassRegistry");

enum ClassRegistryErrorCode : qint64 {
    kClassRegistryUnknownClass = 1, // no class of that name is registered
};

namespace detail {

// The name-to-factory table behind every ClassRegistry, with the thread safety
// and the reporting; factories are kept type-erased.
class ClassTable
{
public:
    explicit ClassTable(QString baseName)
        : mBaseName(std::move(baseName))
    {
    }

    // False, with a logged error, for an empty name or one that is taken.
    bool add(const QString &name, std::any factory);
    // The factory of name; an empty std::any when there is none.
    std::any factory(const QString &name) const;
    bool contains(const QString &name) const;
    QStringList names() const; // sorted
    Error unknownClassError(const QString &name) const;

private:
    const QString mBaseName;
    mutable std::shared_mutex mMutex;
    QHash<QString, std::any> mFactories;
};

// A readable name for a C++ type ("annotation::Arrow").
QString typeName(const std::type_info &type);

// The one table of the registry of base, made on first use and kept for the life
// of the process. Tables live here, in this library, keyed by the type's
// name: a library built with hidden symbols has its own copy of every inline
// function and static, and would otherwise get a registry of its own.
ClassTable &classTableFor(const std::type_info &base);

} // namespace detail

// Makes objects of classes derived from Base by the names found in resource lists
// and documents. One registry per Base for the whole program, whichever library
// registers or looks up (Base must not be in an unnamed namespace); lookups and
// registrations are safe from any thread.
//
// A class usually registers itself, in its own .cpp file:
//     PLATFORM_REGISTER_CLASS(Annotation, ArrowAnnotation, "KLArrowAnnotation");
// The linker keeps an object file of a static library only when something refers
// to it, and nothing refers to such a file, so a library whose classes register
// themselves is linked whole: `$<LINK_LIBRARY:WHOLE_ARCHIVE,library>` in the
// target_link_libraries of the program (or of its test), or an OBJECT library.
template<typename Base>
class ClassRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    static ClassRegistry &shared()
    {
        static ClassRegistry registry;
        return registry;
    }

    // Refused, with a logged error, when the name is empty or taken (the first
    // registration stays) or the factory is empty.
    bool registerFactory(const QString &name, Factory factory)
    {
        if (!factory)
            return mTable.add(name, std::any());
        return mTable.add(name, std::move(factory));
    }

    template<typename Derived>
    bool registerClass(const QString &name)
    {
        static_assert(std::is_base_of_v<Base, Derived>, "a registered class must derive from the registry's base");
        return registerFactory(name, [] { return std::unique_ptr<Base>(std::make_unique<Derived>()); });
    }

    // A new object of the class registered as name, or an error naming the class
    // and the registry.
    Result<std::unique_ptr<Base>> create(const QString &name) const
    {
        const Factory made = factory(name);
        if (!made)
            return mTable.unknownClassError(name);
        return made();
    }

    // The factory registered as name, or an empty one: for callers that make
    // many objects of few names.
    Factory factory(const QString &name) const
    {
        const std::any found = mTable.factory(name);
        return found.has_value() ? std::any_cast<const Factory &>(found) : Factory();
    }

    bool isRegistered(const QString &name) const { return mTable.contains(name); }
    QStringList registeredNames() const { return mTable.names(); }

    ClassRegistry(const ClassRegistry &) = delete;
    ClassRegistry &operator=(const ClassRegistry &) = delete;

private:
    ClassRegistry()
        : mTable(detail::classTableFor(typeid(Base)))
    {
    }

    detail::ClassTable &mTable;
};

// Registers Derived under name in ClassRegistry<Base> when constructed; meant for
// objects of static storage duration (see PLATFORM_REGISTER_CLASS).
template<typename Base, typename Derived>
class ClassRegistration
{
public:
    explicit ClassRegistration(const QString &name)
    {
        ClassRegistry<Base>::shared().template registerClass<Derived>(name);
    }
};

} // namespace platform

#define PLATFORM_CLASS_REGISTRATION_CONCAT_(a, b) a##b
#define PLATFORM_CLASS_REGISTRATION_NAME_(n) PLATFORM_CLASS_REGISTRATION_CONCAT_(platformClassRegistration, n)

// Registers Derived under the string literal Name in ClassRegistry<Base> when the
// program starts. Use at namespace scope in Derived's .cpp file, with a semicolon.
// The registration's name is numbered by __COUNTER__, so that two files compiled
// as one unit never name theirs alike.
#define PLATFORM_REGISTER_CLASS(Base, Derived, Name)                                                          \
    static const ::platform::ClassRegistration<Base, Derived> PLATFORM_CLASS_REGISTRATION_NAME_(__COUNTER__)( \
        QStringLiteral(Name))
