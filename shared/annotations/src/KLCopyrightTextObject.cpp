#include "shared/annotations/KLCopyrightTextObject.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLCopyrightTextObject, "KLCopyrightTextObject");

QString KLCopyrightTextObject::className() const
{
    return QStringLiteral("KLCopyrightTextObject");
}

QStringList KLCopyrightTextObject::bindableKeyPaths() const
{
    return KLTextObject::bindableKeyPaths() + QStringList { QStringLiteral("copyrightToolType") };
}

const KLBindable::Property *KLCopyrightTextObject::propertyForKey(const QString &key) const
{
    // Being static, it outlives the call, so the returned pointer stays valid.
    static const Property type = property(&KLCopyrightTextObject::copyrightToolType, &KLCopyrightTextObject::setCopyrightToolType);
    // This string must equal the one listed in bindableKeyPaths.
    if (key == u"copyrightToolType")
        return &type;
    return KLTextObject::propertyForKey(key);
}
