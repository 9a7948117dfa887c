/*
 * Services are passed between processes through a shared folder in which each publication is one
 * property-list file holding name, type, port and process id. Publishing claims a file name and
 * writes the entry, browsing reads the folder again whenever it changes, and resolving reads the
 * one file that a type and name lead to. An entry counts only while the process that wrote it
 * runs, so what a crashed process leaves behind is passed over. The three handles start their work
 * from the event loop, and destroying a handle ends it.
 */
#include "platform/network/LoopbackServiceDirectory.h"

#include "ServiceNameAlternatives.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>

Q_LOGGING_CATEGORY(lcLoopbackServices, "pixmosa.platform.discovery")

namespace platform {

namespace {

const QString kEntrySuffix = QStringLiteral(".service");
const QString kNameKey = QStringLiteral("Name");
const QString kTypeKey = QStringLiteral("Type");
const QString kPortKey = QStringLiteral("Port");
const QString kProcessKey = QStringLiteral("Process");

struct DirectoryEntry
{
    DiscoveredService service;
    quint16 port = 0;
    qint64 process = 0;
};

// Encoding both parts keeps a "/" in a name from reaching into another folder and leaves "@" as
// the separator alone: type "_http._tcp" and name "My Desk" give "_http._tcp@My%20Desk.service".
QString entryFileName(const QString &type, const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(type) + '@' + QUrl::toPercentEncoding(name)) + kEntrySuffix;
}

// Signal 0 delivers nothing and only tests that the process exists; EPERM means that it does,
// under another user. Zero and negative ids are refused first, because kill() takes them for
// process groups.
bool processRuns(qint64 process)
{
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
}

// The entry of a live process in that file; none for another file, one being
// written or one whose process ended.
std::optional<DirectoryEntry> readEntry(const QString &path)
{
    if (!path.endsWith(kEntrySuffix))
        return std::nullopt;
    // A file that cannot be read gives an empty map, so the name stays empty and the check below
    // turns it down.
    const QVariantMap stored = PropertyList::readFile(path).valueOr({}).toMap();
    DirectoryEntry entry { { stored.value(kNameKey).toString(), stored.value(kTypeKey).toString(), QStringLiteral("local") },
                           quint16(stored.value(kPortKey).toLongLong()),
                           stored.value(kProcessKey).toLongLong() };
    if (entry.service.name.isEmpty() || entry.port == 0 || !processRuns(entry.process))
        return std::nullopt;
    return entry;
}

// The type is compared with the one stored in the entry, not with the file name. Entries come in
// the order of their file names.
QList<DirectoryEntry> entriesOfType(const QString &folder, const QString &type)
{
    QList<DirectoryEntry> entries;
    const QDir dir(folder);
    for (const QString &file : dir.entryList({ QStringLiteral("*") + kEntrySuffix }, QDir::Files, QDir::Name)) {
        if (const std::optional<DirectoryEntry> entry = readEntry(dir.filePath(file)); entry && entry->service.type == type)
            entries.append(*entry);
    }
    return entries;
}

// "name", "name #2", "name #3" …
QString alternativeName(const QString &name, int attempt)
{
    return attempt == 1 ? name : QStringLiteral("%1 #%2").arg(name).arg(attempt);
}

class LoopbackPublication final : public ServiceDiscoveryHandle
{
public:
    LoopbackPublication(const QString &folder, const QString &name, const QString &type, quint16 port, PublicationHandlers handlers)
    {
        // Waiting for the event loop lets the caller hold the handle before a handler runs. With
        // mContext as the timer's context, destroying the handle first cancels the claim.
        QTimer::singleShot(0, &mContext, [=, this] { claim(folder, name, type, port, handlers); });
    }

    // mPath stays empty until a claim has succeeded, so a publication that failed removes nobody
    // else's entry.
    ~LoopbackPublication() override
    {
        if (!mPath.isEmpty())
            QFile::remove(mPath);
    }

private:
    void claim(const QString &folder, const QString &name, const QString &type, quint16 port, const PublicationHandlers &handlers)
    {
        // Counts across the publications of this process; together with the process id it keeps
        // temporary names apart. The third write of process 4242 uses ".4242-3.writing".
        static std::atomic<int> written { 0 };
        const QVariantMap entry { { kTypeKey, type }, { kPortKey, qint64(port) }, { kProcessKey, QCoreApplication::applicationPid() } };
        for (int attempt = 1; attempt <= kMaximumNameAlternatives; ++attempt) {
            const QString candidate = alternativeName(name, attempt);
            const QString path = QDir(folder).filePath(entryFileName(type, candidate));
            // A live entry keeps its name, even one of this same process: with "Desk" taken, the
            // next turn tries "Desk #2".
            if (QFileInfo::exists(path) && readEntry(path))
                continue;
            QFile::remove(path); // the entry of a process that ended
            QVariantMap named = entry;
            named.insert(kNameKey, candidate);
            // The entry is written in full under this name and then moved, so that no reader meets
            // half an entry. The suffix keeps it out of entriesOfType().
            const QString temporary = QDir(folder).filePath(
                QStringLiteral(".%1-%2.writing").arg(QCoreApplication::applicationPid()).arg(++written));
            const Result<QByteArray> data = PropertyList::write(named, PropertyList::Format::Binary);
            Error error = data ? FileUtilities::writeNewFile(temporary, *data) : data.error();
            // Another process may take the path after the check above; the move then fails and the
            // loop goes on to the next name.
            if (!error)
                error = FileUtilities::moveWithoutReplacing(temporary, path);
            // Clears what a failed write or move left; after a successful move there is nothing
            // under this name.
            QFile::remove(temporary);
            if (!error) {
                // Set before the handler is told, so that from then on the destructor removes the
                // entry.
                mPath = path;
                if (handlers.published)
                    handlers.published(candidate);
                return;
            }
            qCDebug(lcLoopbackServices).noquote() << "the entry" << path << "is taken:" << error.localizedDescription();
        }
        if (handlers.failed)
            handlers.failed(Error::make(kServiceDiscoveryErrorDomain, kServiceDiscoveryNameCollision,
                                        QStringLiteral("No free name like \u201c%1\u201d is left to publish.").arg(name)));
    }

    QObject mContext;
    QString mPath;
};

// Keeps the services last seen in mKnown and tells the handlers only the differences.
class LoopbackBrowsing final : public ServiceDiscoveryHandle
{
public:
    LoopbackBrowsing(const QString &folder, const QString &type, BrowsingHandlers handlers)
        : mFolder(folder), mType(type), mHandlers(std::move(handlers))
    {
        // The watch begins before the first scan, so an entry added between the two still leads to
        // another scan.
        mWatcher.addPath(folder);
        QObject::connect(&mWatcher, &QFileSystemWatcher::directoryChanged, &mWatcher, [this] { scan(); });
        QTimer::singleShot(0, &mWatcher, [this] { scan(); });
    }

private:
    // With A and B known and B and C present, lost(A) is told first and then found(C); B is not
    // mentioned.
    void scan()
    {
        QList<DiscoveredService> present;
        for (const DirectoryEntry &entry : entriesOfType(mFolder, mType))
            present.append(entry.service);
        // mKnown is replaced before a handler runs and the loops use local lists, so a scan
        // started meanwhile would compare with the new state.
        const QList<DiscoveredService> known = mKnown;
        mKnown = present;
        for (const DiscoveredService &service : known) {
            if (!present.contains(service) && mHandlers.lost)
                mHandlers.lost(service);
        }
        for (const DiscoveredService &service : present) {
            if (!known.contains(service) && mHandlers.found)
                mHandlers.found(service);
        }
    }

    QString mFolder;
    QString mType;
    BrowsingHandlers mHandlers;
    QFileSystemWatcher mWatcher;
    QList<DiscoveredService> mKnown;
};

class LoopbackResolution final : public ServiceDiscoveryHandle
{
public:
    LoopbackResolution(const QString &folder, const DiscoveredService &service, ServiceDiscovery::Resolved resolved)
    {
        // Folder, service and callback are captured by value, since the constructor's references
        // may be gone when the timer fires.
        QTimer::singleShot(0, &mContext, [=] {
            // The file is found from the exact published name: a service that had to become "Desk
            // #2" is not reached as "Desk".
            const std::optional<DirectoryEntry> entry = readEntry(QDir(folder).filePath(entryFileName(service.type, service.name)));
            if (!resolved)
                return;
            if (entry)
                resolved(ResolvedService { service, QStringLiteral("127.0.0.1"), entry->port });
            else
                resolved(Error::make(kServiceDiscoveryErrorDomain, kServiceDiscoveryTimedOut,
                                     QStringLiteral("The service \u201c%1\u201d is not published.").arg(service.name)));
        });
    }

private:
    QObject mContext;
};

} // namespace

// An empty answer means usable. The check also makes the folder, which publishing and watching
// rely on.
QString LoopbackServiceDirectory::unavailableReason()
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        return QStringLiteral("no folder of loopback services is named (%1)").arg(QLatin1String(kFolderVariable));
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder of loopback services %1 cannot be made").arg(folder);
    return {};
}

LoopbackServiceDirectory::LoopbackServiceDirectory(QString folder) : mFolder(std::move(folder))
{
}

QString LoopbackServiceDirectory::name() const
{
    return QStringLiteral("loopback services in %1").arg(mFolder);
}

std::unique_ptr<ServiceDiscoveryHandle> LoopbackServiceDirectory::publish(const QString &name, const QString &type, quint16 port,
                                                                          PublicationHandlers handlers)
{
    return std::make_unique<LoopbackPublication>(mFolder, name, type, port, std::move(handlers));
}

std::unique_ptr<ServiceDiscoveryHandle> LoopbackServiceDirectory::browse(const QString &type, BrowsingHandlers handlers)
{
    return std::make_unique<LoopbackBrowsing>(mFolder, type, std::move(handlers));
}

// The time limit goes unused, because one read of a file settles the answer.
std::unique_ptr<ServiceDiscoveryHandle> LoopbackServiceDirectory::resolve(const DiscoveredService &service, std::chrono::milliseconds,
                                                                          Resolved resolved)
{
    return std::make_unique<LoopbackResolution>(mFolder, service, std::move(resolved));
}

} // namespace platform
