/*
 * Keeps the lists of applications that captures can be sent to: for images, for videos and for
 * both. The base class holds a list as maps in the user defaults, next to a second list of removed
 * entries that keeps them from coming back. generateList adds installed applications whose MIME
 * types fit, while the mixed list is drawn from the image and video lists and needs those two
 * brought up to date first. Users reach a list through its sendToAppList, which hands out one
 * registered object. Entries are matched by application name throughout.
 */
#include "app/publishing/KLSendToAppList.h"

#include "platform/system/InstalledApplications.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QHash>
#include <QMimeDatabase>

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
    // JPEG 2000 counts as JPEG. A type outside the table gives 0, which is what video types get.
    return formats.value(mimeType, 0);
}

// The list's type that a MIME type of an application opens: the type itself
// (aliases resolved), or a list type that inherits it, as "image/png" does
// "image/x-generic"; empty for none. Every type inherits the untyped data
// of "application/octet-stream", which says nothing of what a program opens.
QString supportedTypeOf(const QString &mimeType, const QStringList &supported)
{
    const QMimeDatabase database;
    const QMimeType declared = database.mimeTypeForName(mimeType);
    // A type that the MIME database does not know is compared under the name the application gave.
    const QString name = declared.isValid() ? declared.name() : mimeType;
    if (supported.contains(name))
        return name;
    if (name == QStringLiteral("application/octet-stream"))
        return {};
    // The first heir in the list's order wins, so a generic image type that several inherit is
    // answered with the earliest of them.
    for (const QString &type : supported) {
        if (database.mimeTypeForName(type).inherits(name))
            return type;
    }
    return {};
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

// The first request creates the list, whose constructor loads it from the defaults, and registers
// it. Later requests get the same object, so changes made through one caller are seen by the
// others.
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
    // Filters the copy in memory; the stored list keeps such entries until the next save or
    // generateList.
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
    // The name has to match exactly, including case, and the first of several applications with
    // the same name is taken.
    for (const platform::InstalledApplication &application : platform::InstalledApplications::applications()) {
        if (application.name == name)
            return application;
    }
    return std::nullopt;
}

// Describes an application as a list entry, or gives nothing when it is this program or opens none
// of the list's types.
std::optional<QVariantMap> KLSendToAppList::compatibleEntry(const platform::InstalledApplication &application) const
{
    if (isThisProgram(application.name))
        return std::nullopt;
    QStringList matched;
    std::optional<qint64> format;
    // With GIF and then TIFF declared, the format goes from 4 to 2 and ends as TIFF. With PNG and
    // then GIF it is 0 after the first and stays there.
    for (const QString &type : application.mimeTypes) {
        const QString supported = supportedTypeOf(type, mSupportedTypes);
        if (supported.isEmpty())
            continue;
        // The entry keeps the type as the application declares it, while the format comes from the
        // list's type that it matched.
        matched.append(type);
        // The first PNG type fixes the format; otherwise the last match gives it.
        if (!format || *format != 0)
            format = formatForImageType(supported);
    }
    if (matched.isEmpty())
        return std::nullopt;
    return QVariantMap { { QStringLiteral("AppSupportedFormats"), matched },
                         { kApplicationName, application.name },
                         { kDefaultExportFormat, format.value_or(0) },
                         { QStringLiteral("UserAddedAppState"), false } };
}

void KLSendToAppList::addApplication(const QString &name)
{
    const auto application = locate(name);
    // An unknown name, this program's own or one already listed adds nothing, and the list is
    // saved as it was.
    if (application && !isThisProgram(name) && !isAppPresent(name)) {
        // Added whether or not it declares one of the list's types.
        QVariantMap entry = compatibleEntry(*application).value_or(QVariantMap { { QStringLiteral("AppSupportedFormats"), QStringList() }, { kApplicationName, name }, { kDefaultExportFormat, qint64(0) }, { QStringLiteral("UserAddedAppState"), false } });
        mAppList.append(entry);
        // The removal is taken back as well; otherwise load would filter the application out again
        // the next time. The removed list is written only when an entry went.
        QVariantList removed = KLUserDefaults::objectForKey(mRemovedKey).toList();
        if (removed.removeIf([&](const QVariant &stored) { return stored.toMap().value(kApplicationName) == name; }))
            KLUserDefaults::setObject(removed, mRemovedKey);
    }
    save();
}

void KLSendToAppList::generateList(const QList<platform::InstalledApplication> &installed)
{
    // Starts from the stored entries, so that an export format chosen earlier survives.
    // Applications that are new are appended with a fresh entry.
    QVariantList built = KLUserDefaults::objectForKey(mActiveKey).toList();
    // Looks at the list as it grows, so two installed applications of the same name give one
    // entry.
    const auto present = [&built](const QString &name) {
        return std::any_of(built.cbegin(), built.cend(), [&](const QVariant &entry) { return entry.toMap().value(kApplicationName) == name; });
    };
    for (const platform::InstalledApplication &application : installed) {
        if (present(application.name))
            continue;
        if (const auto entry = compatibleEntry(application))
            built.append(*entry);
    }
    // Done after the additions, since a removed application that is still installed has just been
    // appended again.
    for (const QVariant &removed : KLUserDefaults::objectForKey(mRemovedKey).toList()) {
        const QString name = removed.toMap().value(kApplicationName).toString();
        built.removeIf([&](const QVariant &entry) { return entry.toMap().value(kApplicationName) == name; });
    }
    // Stored before sorting: the defaults get the order in which entries were added, and publish
    // gets the sorted copy.
    KLUserDefaults::setObject(built, mActiveKey);
    sortByName(built);
    publish(std::move(built));
}

void KLSendToAppList::sortByName(QVariantList &list)
{
    // Case is ignored, so "alpha" comes before "Beta". The sort is stable and leaves names that
    // differ only in case in their former order.
    std::stable_sort(list.begin(), list.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(kApplicationName).toString().compare(b.toMap().value(kApplicationName).toString(), Qt::CaseInsensitive) < 0;
    });
}

void KLSendToAppList::removeApplicationAtIndex(qsizetype index)
{
    if (index < 0 || index >= mAppList.size())
        return;
    QVariantList removed = KLUserDefaults::objectForKey(mRemovedKey).toList();
    // A copy, because the entry is still needed for the removed list while it leaves this one.
    // Kept there, it stops generateList from adding the application again.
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
    // A name that is not installed and this program's own give 2, the same as an application with
    // no type in either list.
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

// The type list comes from a static function, so it can be asked for before the object is built.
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
    // PNG stands first on purpose of the lookup in supportedTypeOf, where a type that several of
    // these inherit is answered by the earliest.
    static const QStringList types = { QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                       QStringLiteral("image/jp2"), QStringLiteral("image/tiff"),
                                       QStringLiteral("image/bmp"), QStringLiteral("image/gif") };
    return types;
}

qint64 KLImageSendToAppList::fileFormatForApplicationAtIndex(qsizetype index) const
{
    // An index outside the list gives 0, the PNG format.
    if (index < 0 || index >= count())
        return 0;
    return appList().at(index).toMap().value(kDefaultExportFormat).toLongLong();
}

bool KLImageSendToAppList::isUserAddedApplicationAtIndex(qsizetype index) const
{
    if (index < 0 || index >= count())
        return false;
    // An entry without the flag counts as added by the user; those built by compatibleEntry carry
    // it as false.
    return appList().at(index).toMap().value(QStringLiteral("UserAddedAppState"), true).toBool();
}

void KLImageSendToAppList::setFileFormat(qint64 format, qsizetype index)
{
    if (index >= 0 && index < count()) {
        // The map taken out of the list is a copy, so the changed one has to be put back. The
        // other fields of the entry stay as they were.
        QVariantMap entry = appList().at(index).toMap();
        entry.insert(kDefaultExportFormat, format);
        appList()[index] = entry;
    }
    save();
}

// Has defaults keys of its own, so removing an application here leaves it in the image list.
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

// Ignores the installed applications and keeps the video entries whose name is in the image list
// too. With A and B for images and B and C for videos, B remains, carrying the video list's entry
// and order.
void KLMixedSendToList::generateList(const QList<platform::InstalledApplication> &)
{
    const std::shared_ptr<KLImageSendToAppList> images = KLImageSendToAppList::sendToAppList();
    QVariantList built;
    for (const QVariant &entry : KLVideoSendToAppList::sendToAppList()->appList()) {
        const QString name = entry.toMap().value(kApplicationName).toString();
        if (images->isAppPresent(name))
            built.append(entry);
    }
    publish(std::move(built));
}
