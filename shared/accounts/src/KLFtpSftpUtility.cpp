#include "shared/accounts/KLFtpSftpUtility.h"

#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QStringList>
#include <QUrl>

namespace {

QString encodedComponent(const QString &component)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(component));
}

QString baseAddress(const QVariantMap &accountInfo)
{
    QString base = accountInfo.value(kWebAddress).toString();
    if (base.isEmpty()) {
        const QString site = accountInfo.value(kSiteName).toString();
        const QString scheme = site == QLatin1String("FTP") ? QStringLiteral("ftp://")
            : site == QLatin1String("SFTP")                 ? QStringLiteral("sftp://")
                                                            : QStringLiteral("http://");
        base = scheme + accountInfo.value(KProtocolURL).toString();
    }
    if (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// The folder's path with one "/" before it and none after, each of its
// components encoded; empty for the root.
QString folderPath(const QString &path)
{
    QStringList components;
    for (const QString &component : path.split(u'/', Qt::SkipEmptyParts))
        components.append(encodedComponent(component));
    return components.isEmpty() ? QString() : QStringLiteral("/") + components.join(u'/');
}

QString lastComponent(const QString &path)
{
    QString trimmed = path;
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

} // namespace

QVariantMap KLFtpSftpUtility::successInfoModifiedWithWebAddress(const QVariantMap &result, const QVariantMap &accountInfo)
{
    const QString base = baseAddress(accountInfo);
    const bool appendPaths = accountInfo.value(kAppendPathsToBaseURL).toInt() == 1;
    const QString prefix = QString(appendPaths ? base + folderPath(result.value(kFilePath).toString()) : base) + u'/';
    QVariantMap links;
    for (auto entry = result.cbegin(); entry != result.cend(); ++entry)
        links.insert(entry.key(), QString(prefix + encodedComponent(lastComponent(entry.value().toString()))));
    links.insert(kAlbumURL, prefix);
    return links;
}
