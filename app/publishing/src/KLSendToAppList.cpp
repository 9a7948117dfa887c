#include "app/publishing/KLSendToAppList.h"

#include "platform/system/InstalledApplications.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QHash>

namespace {

// The export format of an image type: 0 PNG, 1 JPEG, 2 TIFF, 4 GIF, 5 BMP.
qint64 formatForImageType(const QString &mimeType)
{
    static const QHash<QString, qint64> formats = {
        { QStringLiteral("image/png"), 0 },
        { QStringLiteral("image/jpeg"), 1 },
        { QStringLiteral("image/jp2"), 1 },
        { QStringLiteral("image/tiff"), 2 },
        { QStringLiteral("image/bmp"), 5 },
        { QStringLiteral("image/gif"), 4 },
    };
    return formats.value(mimeType, 0);
}

bool isThisProgram(const QString &name)
{
    return name == KLAppInfo::appName() || name == KLAppInfo::kelvanoAppName();
}

} // namespace

KLSendToAppList::KLSendToAppList(QString activeKey, QString removedKey, QStringList supportedTypes)
    : mActiveKey(std::move(activeKey)), mRemovedKey(std::move(removedKey)), mSupportedTypes(std::move(supportedTypes))
{
    load();
}

template<class List>
std::shared_ptr<List> KLSendToAppList::registeredList(const QString &key)
{
    KLAppServices &services = KLAppServices::appServices();
    if (auto list = services.serviceForKey<List>(key))
        return list;
    auto list = std::make_shared<List>();
    services.registerServiceObject(list, key);
    return list;
}

void KLSendToAppList::load()
{
    mAppList = KLUserDefaults::objectForKey(mActiveKey).toList();
    for (const QVariant &removed : KLUserDefaults::objectForKey(mRemovedKey).toList()) {
        const QString name = removed.toMap().value(kApplicationName).toString();
        mAppList.removeIf([&](const QVariant &entry) { return entry.toMap().value(kApplicationName) == name; });
    }
}

void KLSendToAppList::save() const
{
    KLUserDefaults::setObject(mAppList, mActiveKey);
    KLUserDefaults::synchronize();
}

QString KLSendToAppList::applicationAtIndex(qsizetype index) const
{
    if (index < 0 || index >= mAppList.size())
        return {};
    return mAppList.at(index).toMap().value(kApplicationName).toString();
}

bool KLSendToAppList::isAppPresent(const QString &name) const
{
    return std::any_of(mAppList.cbegin(), mAppList.cend(),
                       [&](const QVariant &entry) { return entry.toMap().value(kApplicationName) == name; });
}

qint64 KLSendToAppList::fileFormatForApplicationAtIndex(qsizetype) const
{
    return 7;
}

std::optional<platform::InstalledApplication> KLSendToAppList::locate(const QString &name)
{
    for (const platform::InstalledApplication &application : platform::InstalledApplications::applications()) {
        if (application.name == name)
            return application;
    }
    return std::nullopt;
}

void KLSendToAppList::addApplication(const QString &name)
{
    const auto application = locate(name);
    if (application && !isThisProgram(name) && !isAppPresent(name)) {
        QStringList matched;
        std::optional<qint64> format;
        for (const QString &type : application->mimeTypes) {
            if (!mSupportedTypes.contains(type))
                continue;
            matched.append(type);
            // The first PNG type fixes the format; otherwise the last match gives it.
            if (!format || *format != 0)
                format = formatForImageType(type);
        }
        mAppList.append(QVariantMap { { QStringLiteral("AppSupportedFormats"), matched },
                                      { kApplicationName, name },
                                      { kDefaultExportFormat, format.value_or(0) },
                                      { QStringLiteral("UserAddedAppState"), false } });
        QVariantList removed = KLUserDefaults::objectForKey(mRemovedKey).toList();
        if (removed.removeIf([&](const QVariant &entry) { return entry.toMap().value(kApplicationName) == name; }))
            KLUserDefaults::setObject(removed, mRemovedKey);
    }
    save();
}

void KLSendToAppList::removeApplicationAtIndex(qsizetype index)
{
    if (index < 0 || index >= mAppList.size())
        return;
    QVariantList removed = KLUserDefaults::objectForKey(mRemovedKey).toList();
    const QVariant entry = mAppList.at(index);
    if (!removed.contains(entry)) {
        removed.append(entry);
        mAppList.removeAt(index);
    }
    KLUserDefaults::setObject(removed, mRemovedKey);
    save();
}

int KLSendToAppList::appType(const QString &name)
{
    const auto application = locate(name);
    if (!application || isThisProgram(name))
        return 2;
    int type = 2;
    for (const QString &mimeType : application->mimeTypes) {
        if (KLImageSendToAppList::imagesupportedFileTypes().contains(mimeType))
            type = 0;
        else if (KLVideoSendToAppList::videosupportedFileTypes().contains(mimeType))
            type = type == 0 ? 2 : 1;
    }
    return type;
}

KLImageSendToAppList::KLImageSendToAppList()
    : KLSendToAppList(QStringLiteral("ActiveApplications"), QStringLiteral("RemovedApplications"),
                      imagesupportedFileTypes())
{
}

std::shared_ptr<KLImageSendToAppList> KLImageSendToAppList::sendToAppList()
{
    return registeredList<KLImageSendToAppList>(kSendToApplicationDatasourceService);
}

const QStringList &KLImageSendToAppList::imagesupportedFileTypes()
{
    static const QStringList types = { QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                       QStringLiteral("image/jp2"), QStringLiteral("image/tiff"),
                                       QStringLiteral("image/bmp"), QStringLiteral("image/gif") };
    return types;
}

qint64 KLImageSendToAppList::fileFormatForApplicationAtIndex(qsizetype index) const
{
    if (index < 0 || index >= count())
        return 0;
    return appList().at(index).toMap().value(kDefaultExportFormat).toLongLong();
}

void KLImageSendToAppList::setFileFormat(qint64 format, qsizetype index)
{
    if (index >= 0 && index < count()) {
        QVariantMap entry = appList().at(index).toMap();
        entry.insert(kDefaultExportFormat, format);
        appList()[index] = entry;
    }
    save();
}

KLVideoSendToAppList::KLVideoSendToAppList()
    : KLSendToAppList(QStringLiteral("ActiveVideoApplications"), QStringLiteral("RemovedVideoApplications"),
                      videosupportedFileTypes())
{
}

std::shared_ptr<KLVideoSendToAppList> KLVideoSendToAppList::sendToAppList()
{
    return registeredList<KLVideoSendToAppList>(kVideoSendToApplicationDatasourceService);
}

const QStringList &KLVideoSendToAppList::videosupportedFileTypes()
{
    static const QStringList types = { QStringLiteral("video/mp4"), QStringLiteral("video/quicktime"),
                                       QStringLiteral("video/x-msvideo"), QStringLiteral("video/mpeg"),
                                       QStringLiteral("video/mp2t"), QStringLiteral("video/x-matroska") };
    return types;
}

KLMixedSendToList::KLMixedSendToList()
    : KLSendToAppList(QStringLiteral("ActiveMixedApplications"), QStringLiteral("RemovedMixedApplications"),
                      KLImageSendToAppList::imagesupportedFileTypes() + KLVideoSendToAppList::videosupportedFileTypes())
{
}

std::shared_ptr<KLMixedSendToList> KLMixedSendToList::sendToAppList()
{
    return registeredList<KLMixedSendToList>(kSendToMixedApplicationDatasourceService);
}
