/*
 * Keeps properties of one object in step with those of another, by key. bind() pairs the key paths
 * of both objects by position and lets the partner follow the receiver; the other direction needs
 * a bind() of its own. The partner owns the bindings, and the observed object holds only weak
 * references to them. A setter that calls didChangeValueForKey() makes the matching bindings copy
 * the new value across.
 */
#include "shared/annotations/KLBindable.h"

#include <algorithm>

// One key of one object that follows a key of another.
struct KLBindable::Binding
{
    Target bound;
    Target observed;
    // Set while the bound object's setter runs. That setter may announce its own change and come
    // back here through a binding in the opposite direction.
    bool copying = false;

    // The object pointers are raw, so the lifetime tokens must be checked before either is used.
    bool isLive() const { return !bound.lifetime.expired() && !observed.lifetime.expired(); }

    void copy()
    {
        if (copying || !isLive())
            return;
        const QVariant value = observed.object->valueForKey(observed.key);
        // Equal values end the exchange between objects bound both ways: after 5 has gone from one
        // to the other, the copy back finds 5 and stops.
        if (bound.object->valueForKey(bound.key) == value)
            return;
        copying = true;
        bound.object->setValueForKey(bound.key, value);
        copying = false;
    }
};

KLBindable::KLBindable()
    : mLifetime(std::make_shared<int>(0))
{
}

KLBindable::~KLBindable()
{
    // The observers' lists hold weak references, so the bindings of this
    // object end with it; the weak lifetime tells the others it is gone.
    mLifetime.reset();
}

QStringList KLBindable::bindableKeyPaths() const
{
    return {};
}

QStringList KLBindable::bindableKeyPathsForObject(const KLBindable &) const
{
    return {};
}

void KLBindable::bind(KLBindable &partner)
{
    install(partner, bindableKeyPaths(), partner.bindableKeyPaths());
}

void KLBindable::unBind(KLBindable &partner)
{
    uninstall(partner, partner.bindableKeyPaths());
}

void KLBindable::bindObject(KLBindable &partner)
{
    install(partner, bindableKeyPathsForObject(partner), partner.bindableKeyPathsForObject(*this));
}

void KLBindable::unBindObject(KLBindable &partner)
{
    uninstall(partner, partner.bindableKeyPathsForObject(*this));
}

void KLBindable::install(KLBindable &partner, const QStringList &receiverPaths, const QStringList &partnerPaths)
{
    // Surplus paths of the longer list are ignored, so lists of 14 and 3 paths give at most three
    // pairs. No value is copied at this point; the partner follows from the next change on.
    const qsizetype pairs = std::min(receiverPaths.size(), partnerPaths.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        Target bound = partner.resolve(partnerPaths.at(i));
        Target observed = resolve(receiverPaths.at(i));
        if (!bound.object || !observed.object)
            continue;
        // A key of the partner follows one source at a time, so its earlier binding is dropped
        // first.
        uninstall(partner, { partnerPaths.at(i) });
        auto binding = std::make_shared<Binding>(Binding { bound, observed });
        observed.object->mObservers.push_back(binding);
        partner.mBindings.push_back(std::move(binding));
    }
}

void KLBindable::uninstall(KLBindable &partner, const QStringList &partnerPaths)
{
    for (const QString &path : partnerPaths) {
        const Target bound = partner.resolve(path);
        std::erase_if(partner.mBindings, [&](const std::shared_ptr<Binding> &binding) {
            // Matches the bound key alone, whichever object it observes.
            return binding->bound.object == bound.object && binding->bound.key == bound.key;
        });
    }
}

KLBindable::Target KLBindable::resolve(const QString &keyPath)
{
    // For "a.b.c" the objects under a and then b are looked up, and c is the key on the last one.
    // A missing object on the way gives an empty target, which callers must test for.
    const qsizetype dot = keyPath.lastIndexOf(u'.');
    if (dot < 0)
        return { this, mLifetime, keyPath };
    KLBindable *carrier = this;
    for (const QString &component : keyPath.left(dot).split(u'.')) {
        carrier = carrier->bindableObjectForKey(component);
        if (!carrier)
            return {};
    }
    return { carrier, carrier->mLifetime, keyPath.mid(dot + 1) };
}

QVariant KLBindable::valueForKeyPath(const QString &keyPath) const
{
    const Target target = const_cast<KLBindable *>(this)->resolve(keyPath);
    return target.object ? target.object->valueForKey(target.key) : QVariant();
}

void KLBindable::setValueForKeyPath(const QString &keyPath, const QVariant &value)
{
    const Target target = resolve(keyPath);
    if (target.object)
        target.object->setValueForKey(target.key, value);
}

QVariant KLBindable::valueForKey(const QString &key) const
{
    const Property *property = propertyForKey(key);
    return property ? property->get(*this) : QVariant();
}

void KLBindable::setValueForKey(const QString &key, const QVariant &value)
{
    if (const Property *property = propertyForKey(key))
        property->set(*this, value);
}

const KLBindable::Property *KLBindable::propertyForKey(const QString &) const
{
    return nullptr;
}

KLBindable *KLBindable::bindableObjectForKey(const QString &)
{
    return nullptr;
}

void KLBindable::didChangeValueForKey(const QString &key)
{
    std::erase_if(mObservers, [](const std::weak_ptr<Binding> &observer) { return observer.expired(); });
    // Works on a copy, because the setters run by copy() may bind or unbind and so alter the list
    // during the loop. The lock keeps each binding alive while it copies.
    const std::vector<std::weak_ptr<Binding>> observers = mObservers;
    for (const std::weak_ptr<Binding> &observer : observers) {
        if (const std::shared_ptr<Binding> binding = observer.lock(); binding && binding->observed.key == key)
            binding->copy();
    }
}
