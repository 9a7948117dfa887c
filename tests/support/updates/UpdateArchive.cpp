/*
 * Builds a zip or tar archive in memory. updateArchive() opens a libarchive writer whose output
 * appendTo() adds to a byte array, has writeEntry() write the header and content of each entry in
 * turn, then closes the writer. A failure reported at any of these steps gives an empty array
 * instead of a partial archive.
 */
#include "testsupport/UpdateArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace testsupport {

namespace {

struct WriteFree
{
    void operator()(archive *writer) const { archive_write_free(writer); }
};
struct EntryFree
{
    void operator()(archive_entry *entry) const { archive_entry_free(entry); }
};

// Takes all it is given and answers the whole size; libarchive reads a smaller count as a partial
// write.
la_ssize_t appendTo(archive *, void *bytes, const void *data, size_t size)
{
    static_cast<QByteArray *>(bytes)->append(static_cast<const char *>(data), static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

bool writeEntry(archive *writer, const ArchiveEntry &entry)
{
    const std::unique_ptr<archive_entry, EntryFree> header(archive_entry_new());
    archive_entry_set_pathname_utf8(header.get(), entry.name.toUtf8().constData());
    archive_entry_set_perm(header.get(), entry.kind == ArchiveEntry::Kind::Folder ? 0755 : 0644);
    switch (entry.kind) {
    case ArchiveEntry::Kind::File:
        archive_entry_set_filetype(header.get(), AE_IFREG);
        // Goes into the header, so it has to be set before the content is written.
        archive_entry_set_size(header.get(), entry.content.size());
        break;
    case ArchiveEntry::Kind::Folder:
        archive_entry_set_filetype(header.get(), AE_IFDIR);
        break;
    case ArchiveEntry::Kind::SymbolicLink:
        archive_entry_set_filetype(header.get(), AE_IFLNK);
        archive_entry_set_symlink_utf8(header.get(), entry.target.toUtf8().constData());
        break;
    // libarchive has no file type for hard links: the link target alone sets one apart from a
    // plain file.
    case ArchiveEntry::Kind::HardLink:
        archive_entry_set_filetype(header.get(), AE_IFREG);
        archive_entry_set_hardlink_utf8(header.get(), entry.target.toUtf8().constData());
        break;
    }
    if (archive_write_header(writer, header.get()) != ARCHIVE_OK)
        return false;
    // An entry without content is done with its header; otherwise fewer bytes written than given
    // counts as a failure.
    return entry.content.isEmpty() || archive_write_data(writer, entry.content.constData(), entry.content.size()) == entry.content.size();
}

} // namespace

QByteArray updateArchive(ArchiveFormat format, const QList<ArchiveEntry> &entries)
{
    const std::unique_ptr<archive, WriteFree> writer(archive_write_new());
    if (format == ArchiveFormat::Zip)
        archive_write_set_format_zip(writer.get());
    else
        archive_write_set_format_pax_restricted(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    QByteArray bytes;
    if (archive_write_open(writer.get(), &bytes, nullptr, appendTo, nullptr) != ARCHIVE_OK)
        return {};
    for (const ArchiveEntry &entry : entries)
        if (!writeEntry(writer.get(), entry))
            return {};
    // The close writes the format's end, such as a zip's central directory, so the bytes are
    // complete only after it.
    return archive_write_close(writer.get()) == ARCHIVE_OK ? bytes : QByteArray();
}

} // namespace testsupport
