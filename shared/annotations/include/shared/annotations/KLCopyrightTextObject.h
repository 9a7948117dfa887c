#pragma once

#include "shared/annotations/KLTextObject.h"

// A copyright notice on a video: a text object that knows its copyright
// kind (1, the text, for every one the copyright tool makes). The kind is
// not written to documents: one read back has kind 0, and its element name
// keeps it a copyright text.
class KLCopyrightTextObject : public KLTextObject
{
public:
    static constexpr quint64 kTextCopyright = 1;

    QString className() const override;
    quint64 copyrightToolType() const { return mCopyrightToolType; }
    void setCopyrightToolType(quint64 type) { mCopyrightToolType = type; }
    QStringList bindableKeyPaths() const override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    quint64 mCopyrightToolType = 0;
};
