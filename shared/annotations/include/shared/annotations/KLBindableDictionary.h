#pragma once

#include "shared/annotations/KLBindable.h"

#include <QVariantMap>

// A dictionary whose entries are keys of a bindable object, for the property
// panels' dictionaries that dotted key paths reach into
// ("mShadowPropDict.kShadowColorKey"). Setting an entry tells the bindings
// that watch it.
class KLBindableDictionary : public KLBindable
{
public:
    QVariantMap dictionary() const { return mDictionary; }
    // Replaces every entry; the entries of the new dictionary whose values
    // changed tell their bindings (a key that is gone tells nobody).
    void setDictionary(const QVariantMap &dictionary);

    QVariant valueForKey(const QString &key) const override { return mDictionary.value(key); }
    void setValueForKey(const QString &key, const QVariant &value) override;

private:
    QVariantMap mDictionary;
};
