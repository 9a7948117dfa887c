/*
 * Unpacks a zip or tar archive in two passes. The first reads the entries' headers and refuses the
 * whole archive at the first name, type or link it does not accept, before anything is written.
 * The second opens the archive again, as a reader only goes forward, and unpacks into a temporary
 * folder, from which the top-level entries are renamed into place. ArchiveLinks carries the
 * symbolic links met so far from entry to entry of the first pass.
 */
#include "QFAppUpdater/QFFileUnarchiver.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>

namespace {

struct ReadFree
{
    void operator()(archive *reader) const { archive_read_free(reader); }
};
// Freeing the writer also closes it, and only then does libarchive set the times and permissions
// it held back for folders. That happens as extractInto() returns, so before the entries are
// moved.
struct WriteFree
{
    void operator()(archive *writer) const { archive_write_free(writer); }
};
using Reader = std::unique_ptr<archive, ReadFree>;
using Writer = std::unique_ptr<archive, WriteFree>;

constexpr size_t kReadBlock = 64 * 1024;

platform::Error archiveError(const QString &reason)
{
    return platform::Error(kQFAppUpdaterErrorDomain, kQFAppUpdater_archiveError,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The update could not be unpacked.") },
                             { platform::kLocalizedFailureReasonKey, reason } });
}

// Formats and filters have to be enabled before the file is opened. Null means that opening
// failed; the reader has been freed by then.
Reader openArchive(const QString &path)
{
    Reader reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_all(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), kReadBlock) != ARCHIVE_OK)
        return nullptr;
    return reader;
}

// Whether a path, relative to the folder, stays inside it.
bool staysInside(const QString &relative)
{
    if (relative.isEmpty() || relative.startsWith(u'/'))
        return false;
    // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and does not. "..data" passes,
    // as only a whole ".." part counts.
    const QString clean = QDir::cleanPath(relative);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

// The links of an archive checked so far, to follow a path through them as
// the disk will once they are unpacked.
class ArchiveLinks
{
public:
    // Where `path`, taken from the folder `from` (both relative to the
    // unpacking folder), leads once every link in it is followed; nothing
    // when it leaves the folder or follows too many links.
    std::optional<QStringList> resolved(const QStringList &from, const QString &path) const
    {
        // One count serves the whole walk, nested links included, so links that lead to each other
        // end it instead of recursing for ever.
        int follows = 0;
        return resolved(from, path, follows);
    }

    // `link` (where it lies, its links followed) points at `target`.
    void add(const QStringList &link, const QString &target) { mTargets.insert(link.join(u'/'), target); }

private:
    // As many as the kernel follows in one path.
    static constexpr int kMaximumFollows = 40;

    // Walks the path part by part, keeping in `at` the place reached. With a link "a/l" to "../b"
    // known, "a/l/c" goes to [a], meets the link, resolves "../b" from [a] to [b], and ends at [b,
    // c]. A ".." while `at` is empty would climb out of the unpacking folder, so it gives nothing.
    std::optional<QStringList> resolved(const QStringList &from, const QString &path, int &follows) const
    {
        if (path.startsWith(u'/'))
            return std::nullopt;
        QStringList at = from;
        for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..")) {
                if (at.isEmpty())
                    return std::nullopt;
                at.removeLast();
                continue;
            }
            const auto link = mTargets.constFind((at + QStringList { part }).join(u'/'));
            if (link == mTargets.constEnd()) {
                at.append(part);
                continue;
            }
            if (++follows > kMaximumFollows)
                return std::nullopt;
            // A link's target counts from the folder the link lies in, which is `at` before the
            // link's own name is added.
            const std::optional<QStringList> followed = resolved(at, *link, follows);
            if (!followed)
                return std::nullopt;
            at = *followed;
        }
        return at;
    }

    QHash<QString, QString> mTargets;
};

// Why the link `name` to `target` may not be unpacked; empty when it may,
// and then it is one of `links`.
QString linkRefusalOf(const QString &name, const char *target, ArchiveLinks &links)
{
    const QString refusal = QStringLiteral("The link \"%1\" leads out of its folder.").arg(name);
    const QFileInfo place(name);
    // For a name without a folder, path() is ".", which resolves to the empty list: the unpacking
    // folder itself.
    const std::optional<QStringList> folder = links.resolved({}, place.path());
    if (!target || !*target || !folder || !links.resolved(*folder, QString::fromUtf8(target)))
        return refusal;
    // Stored under its place with links followed, so that a path reaching it through another link
    // finds the same key.
    links.add(*folder + QStringList { place.fileName() }, QString::fromUtf8(target));
    return QString();
}

// Why the entry may not be unpacked; empty when it may. `links` are those
// checked before it.
QString refusalOf(archive_entry *entry, ArchiveLinks &links)
{
    const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                              : archive_entry_pathname(entry));
    if (name.startsWith(u'/'))
        return QStringLiteral("The entry \"%1\" has an absolute path.").arg(name);
    // Any ".." part is refused, even in "a/../b", which would stay inside. What is left for
    // staysInside() to catch is the empty name.
    if (name.split(u'/').contains(QStringLiteral("..")) || !staysInside(name))
        return QStringLiteral("The entry \"%1\" leads out of its folder.").arg(name);
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
        return QStringLiteral("The entry \"%1\" is not a file, folder or link.").arg(name);
    // A hard link names its target from the archive's root, so it is resolved from the empty
    // folder; a symbolic link's target is resolved from the link's own.
    if (const char *hardlink = archive_entry_hardlink(entry);
        hardlink && !links.resolved({}, QString::fromUtf8(hardlink)))
        return QStringLiteral("The link \"%1\" leads out of its folder.").arg(name);
    if (type == AE_IFLNK)
        return linkRefusalOf(name, archive_entry_symlink(entry), links);
    return QString();
}

platform::Error checkEntries(const QString &archivePath)
{
    Reader reader = openArchive(archivePath);
    if (!reader)
        return archiveError(QStringLiteral("The file is not an archive."));
    ArchiveLinks links;
    archive_entry *entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        if (const QString refusal = refusalOf(entry, links); !refusal.isEmpty())
            return archiveError(refusal);
        archive_read_data_skip(reader.get());
    }
    // Any status but ARCHIVE_OK ends the loop, a warning included, and only ARCHIVE_EOF means that
    // the entries were read to the end.
    if (status != ARCHIVE_EOF)
        return archiveError(QString::fromUtf8(archive_error_string(reader.get())));
    return platform::Error();
}

// Hands on each block's offset, so that gaps in a sparse file are kept. A block belongs to the
// reader and lasts only until the next read, so it is written at once.
platform::Error copyData(archive *reader, archive *writer)
{
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    int status = ARCHIVE_OK;
    while ((status = archive_read_data_block(reader, &block, &size, &offset)) == ARCHIVE_OK)
        if (archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK)
            return archiveError(QString::fromUtf8(archive_error_string(writer)));
    return status == ARCHIVE_EOF ? platform::Error() : archiveError(QString::fromUtf8(archive_error_string(reader)));
}

platform::Error extractInto(const QString &archivePath, const QString &staging)
{
    Reader reader = openArchive(archivePath);
    if (!reader)
        return archiveError(QStringLiteral("The file is not an archive."));
    Writer writer(archive_write_disk_new());
    // The first pass does not follow an ordinary entry's name through links; SECURE_SYMLINKS has
    // libarchive refuse an entry whose path runs through one on the disk.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    archive_entry *entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        // The writer takes paths as given, so the staging folder is put before the name, and
        // before a hard link's target below. A symbolic link's target is left alone, as it counts
        // from the link's folder.
        const QByteArray target = QFile::encodeName(staging + u'/' + QString::fromUtf8(archive_entry_pathname(entry)));
        archive_entry_set_pathname(entry, target.constData());
        if (const char *hardlink = archive_entry_hardlink(entry)) {
            const QByteArray linked = QFile::encodeName(staging + u'/' + QString::fromUtf8(hardlink));
            archive_entry_set_hardlink(entry, linked.constData());
        }
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return archiveError(QString::fromUtf8(archive_error_string(writer.get())));
        if (archive_entry_size(entry) > 0)
            if (const platform::Error error = copyData(reader.get(), writer.get()))
                return error;
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return archiveError(QString::fromUtf8(archive_error_string(writer.get())));
    }
    if (status != ARCHIVE_EOF)
        return archiveError(QString::fromUtf8(archive_error_string(reader.get())));
    return platform::Error();
}

// A folder that exists under the same name is replaced as a whole, not merged. Names the archive
// does not have at its top level are left as they are.
platform::Error moveIntoPlace(const QString &staging, const QString &folder)
{
    const QDir source(staging);
    // Hidden takes in names that begin with a dot, and System links whose target is missing;
    // without them such entries would stay behind and be deleted with the staging folder.
    for (const QString &name : source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString destination = folder + u'/' + name;
        const QFileInfo existing(destination);
        // isDir() follows links, so a link to a folder is told apart here and removed as a file,
        // which spares the folder it points at. exists() is false for a link without its target,
        // hence the second isSymLink().
        if (existing.isDir() && !existing.isSymLink())
            QDir(destination).removeRecursively();
        else if (existing.exists() || existing.isSymLink())
            QFile::remove(destination);
        if (!QFile::rename(source.filePath(name), destination))
            return archiveError(QStringLiteral("\"%1\" could not be put in place.").arg(name));
    }
    return platform::Error();
}

} // namespace

platform::Error QFFileUnarchiver::unarchiveFile(const QString &archivePath, const QString &folder)
{
    if (const platform::Error error = checkEntries(archivePath))
        return error;
    if (!QDir().mkpath(folder))
        return archiveError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    // Lies inside the target folder, so that moving the entries is a rename within one volume.
    // QTemporaryDir deletes whatever is left in it on each way out.
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".unpacking-XXXXXX")));
    if (!staging.isValid())
        return archiveError(QStringLiteral("The folder %1 could not be written.").arg(folder));
    if (const platform::Error error = extractInto(archivePath, staging.path()))
        return error;
    return moveIntoPlace(staging.path(), QDir(folder).absolutePath());
}
