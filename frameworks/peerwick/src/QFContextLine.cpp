#include "Peerwick/QFContextLine.h"

#include "Peerwick/QFPeerwickConstants.h"

#include <QStringList>

QByteArray QFContextLine::build(const QString &version, const QString &peerId)
{
    return (version + kServiceNameSeperator + peerId).toUtf8() + kContextInfoDelimeter;
}

QFContextLine QFContextLine::parse(const QByteArray &line)
{
    const QStringList fields = QString::fromUtf8(line).split(kServiceNameSeperator);
    QFContextLine parsed;
    parsed.version = fields.value(0);
    parsed.peerId = fields.mid(1).join(kServiceNameSeperator);
    return parsed;
}
