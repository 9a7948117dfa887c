#include "shared/utilities/NSStringMD5Encode.h"

#include <QCryptographicHash>

QString NSStringMD5Encode::MD5String(const QString &string)
{
    QByteArray bytes = string.toUtf8();
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
