#pragma once

#include "shared/annotations/KLPropertiesManager.h"

#include <QString>
#include <QVariantMap>

// The per-tool defaults of the property panels, kept in the user default
// "DefaultProperties" over the factory values of the bundle resource of the
// same name. Both have three levels: the group (a panel's class name, with a
// variant digit for some tools), the section ("kProperties",
// "kShadowProperty") and the encoded entry: "kStyleProperty" (the values,
// colours as colour texts), "kTypeKeys" (the keys that hold colours) and
// "kVersion".
//
// A stored entry whose "kVersion" differs from the factory entry's takes the
// factory keys it lacks when it is read (the keys it has keep their values);
// the result reaches the user defaults at the panel's next save. A stored
// entry without a version is used as it stands. Main thread only.
class KLDefaultPropertiesStore : public KLPropertiesManager
{
public:
    // The factory values of the main bundle's resource "DefaultProperties".
    KLDefaultPropertiesStore();
    // Factory values given by the caller, in the resource's form.
    explicit KLDefaultPropertiesStore(QVariantMap factoryDefaults);

    QVariantMap propertiesForKeyPath(const QString &keyPath) const override;
    // Rewrites "DefaultProperties" whole and synchronizes the user defaults;
    // the other sections and groups stay.
    void saveProperties(const QVariantMap &properties, const QString &keyPath) override;

    // The stored form of a properties dictionary, and back.
    static QVariantMap convertColorsToString(const QVariantMap &properties);
    static QVariantMap convertStringToColor(const QVariantMap &entry);

private:
    void loadPropertyDefault() const;

    mutable QVariantMap mDefaultsDict;
    bool mReadsResource = true;
};

inline const QString kDefaultPropertiesKey = QStringLiteral("DefaultProperties");
inline const QString kStylePropertyKey = QStringLiteral("kStyleProperty");
inline const QString kTypeKeysKey = QStringLiteral("kTypeKeys");
inline const QString kVersionKey = QStringLiteral("kVersion");
