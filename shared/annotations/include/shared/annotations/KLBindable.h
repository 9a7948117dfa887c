#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// The base of the objects that stay in step while the user edits: the
// annotations and the property panels. Each side publishes an ordered list
// of key paths; binding pairs the two lists index by index, so that a change
// of a key on one side is copied into the paired key on the other.
//
// Keys. Every class publishes its properties in a table (name → getter and
// setter) and calls didChangeValueForKey() from the setters; values travel as
// QVariants (numbers, booleans, platform::Color, an invalid QVariant for an
// absent colour). A key path is a key ("shadowColor") or a dotted path
// ("mShadowPropDict.kShadowColorKey"), whose last component is a key of the
// bindable object the rest of the path names (bindableObjectForKey()).
//
// A binding copies the observed value only when it changes and only when the
// bound key holds a different value, so a pair bound both ways settles
// after one copy. Bindings end with unBind() or when either side is
// destroyed. Main thread only.
class KLBindable
{
public:
    KLBindable();
    virtual ~KLBindable();
    KLBindable(const KLBindable &) = delete;
    KLBindable &operator=(const KLBindable &) = delete;

    // The receiver's key paths, the base class's first; empty here.
    virtual QStringList bindableKeyPaths() const;
    // The list towards one particular partner; empty here.
    virtual QStringList bindableKeyPathsForObject(const KLBindable &partner) const;

    // Binds every key path of the partner's list to the receiver's key path
    // of the same index: the partner then follows the receiver. Entries past
    // the end of either list are skipped.
    void bind(KLBindable &partner);
    // Removes the bindings bind() installed on the partner.
    void unBind(KLBindable &partner);
    // As bind() and unBind() with the lists of bindableKeyPathsForObject().
    void bindObject(KLBindable &partner);
    void unBindObject(KLBindable &partner);

    QVariant valueForKeyPath(const QString &keyPath) const;
    void setValueForKeyPath(const QString &keyPath, const QVariant &value);

    // The value of a key of this object; an invalid QVariant for a key it
    // does not have.
    virtual QVariant valueForKey(const QString &key) const;
    // Sets a key of this object; a key it does not have is ignored.
    virtual void setValueForKey(const QString &key, const QVariant &value);

protected:
    struct Property
    {
        std::function<QVariant(const KLBindable &)> get;
        std::function<void(KLBindable &, const QVariant &)> set;
    };
    using PropertyTable = QHash<QString, Property>;

    // The property of a key: each class looks in its own table, then asks
    // its base class. Null here.
    virtual const Property *propertyForKey(const QString &key) const;
    // The bindable object that a key of this object holds, for dotted key
    // paths; null here.
    virtual KLBindable *bindableObjectForKey(const QString &key);
    // Copies the new value of `key` into every key bound to it.
    void didChangeValueForKey(const QString &key);

    // A property read and written through an object's getter and setter.
    template<typename Class, typename Value>
    static Property property(Value (Class::*getter)() const, void (Class::*setter)(Value))
    {
        return { [getter](const KLBindable &object) { return toVariant((static_cast<const Class &>(object).*getter)()); },
                 [setter](KLBindable &object, const QVariant &value) {
                     (static_cast<Class &>(object).*setter)(fromVariant<std::decay_t<Value>>(value));
                 } };
    }
    template<typename Class, typename Value>
    static Property property(Value (Class::*getter)() const, void (Class::*setter)(const Value &))
    {
        return { [getter](const KLBindable &object) { return toVariant((static_cast<const Class &>(object).*getter)()); },
                 [setter](KLBindable &object, const QVariant &value) {
                     (static_cast<Class &>(object).*setter)(fromVariant<Value>(value));
                 } };
    }

    // An optional value travels as its value, or as an invalid QVariant.
    template<typename Value>
    static QVariant toVariant(const Value &value) { return QVariant::fromValue(value); }
    template<typename Value>
    static QVariant toVariant(const std::optional<Value> &value)
    {
        return value ? QVariant::fromValue(*value) : QVariant();
    }
    template<typename Value>
    static Value fromVariant(const QVariant &value)
    {
        if constexpr (IsOptional<Value>::value) {
            using Held = typename Value::value_type;
            if (!value.isValid() || !value.canConvert<Held>())
                return std::nullopt;
            return value.value<Held>();
        } else {
            return value.value<Value>();
        }
    }

private:
    template<typename T>
    struct IsOptional : std::false_type
    {
    };
    template<typename T>
    struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    struct Binding;
    struct Target
    {
        KLBindable *object = nullptr;
        std::weak_ptr<int> lifetime;
        QString key;
    };

    Target resolve(const QString &keyPath);
    void install(KLBindable &partner, const QStringList &receiverPaths, const QStringList &partnerPaths);
    static void uninstall(KLBindable &partner, const QStringList &partnerPaths);

    std::shared_ptr<int> mLifetime;
    // Bindings that copy values into keys of this object.
    std::vector<std::shared_ptr<Binding>> mBindings;
    // Bindings that watch keys of this object.
    std::vector<std::weak_ptr<Binding>> mObservers;
};
