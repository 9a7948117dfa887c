/*
 * Packs two versions and a peer id into one delimited name and unpacks it again.
 */
#include "Peerwick/QFServiceName.h"

#include "Peerwick/QFPeerwickConstants.h"

#include <QStringList>

QString QFServiceName::build(const QString &version, const QString &peerId)
{
    return QStringList { version, kSupportedVersion, peerId }.join(kServiceNameSeperator);
}

QFServiceName QFServiceName::parse(const QString &name)
{
    const QStringList fields = name.split(kServiceNameSeperator);
    QFServiceName parsed;
    parsed.version = fields.value(0);
    parsed.supportedVersion = fields.value(1);
    // The id may itself contain the separator, so fields 2 onward are rejoined; a short name
    // yields empty strings.
    parsed.peerId = fields.mid(2).join(kServiceNameSeperator);
    return parsed;
}
