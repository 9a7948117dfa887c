#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// The store of the per-tool defaults that the property panels save ("a
// panel's class name" + "." + a section, such as
// "KLDefaultTextPropertiesHandler.kProperties"): the user's saved values over
// the application's factory values, colours as platform::Color.
//
// Model code reads it through the shared store, which the program installs
// at start; without one every key path answers an empty dictionary.
class KLPropertiesManager
{
public:
    virtual ~KLPropertiesManager() = default;

    // The stored dictionary of the key path; empty when nothing is stored.
    virtual QVariantMap propertiesForKeyPath(const QString &keyPath) const = 0;
    // Stores the dictionary (also an empty one) under the key path.
    virtual void saveProperties(const QVariantMap &properties, const QString &keyPath) = 0;

    static void setSharedPropertiesManager(std::shared_ptr<KLPropertiesManager> manager);
    // The shared store's dictionary of the key path; empty without a store.
    static QVariantMap sharedPropertiesForKeyPath(const QString &keyPath);
    // Stores through the shared store; nothing without one.
    static void sharedSaveProperties(const QVariantMap &properties, const QString &keyPath);
};
