// The libarchive functions the unarchiver calls: forwarders to libarchive's
// own, which is opened at the first call (ArchiveLibrary.h).

#include "ArchiveLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <archive.h>
#include <archive_entry.h>

// Hands the forwarders below the one library object they share. It is a function-local static, so
// it is built at the first call, exactly once even when several threads arrive together, and it
// lives until the program exits, which keeps the returned reference valid.
const platform::LibrariesOpenedLater &archiveLibrary()
{
    // libarchive's soname since version 3.0.
    static const platform::LibrariesOpenedLater library({ "libarchive.so.13" });
    return library;
}

// The number in a macro's name is the count of the function's parameters:
// archive_read_open_filename has three and takes PIXMOSA_FORWARD_3, archive_read_new has none and
// takes PIXMOSA_FORWARD_0. A further libarchive function forwarded here needs the macro that
// matches its declaration in the libarchive headers.
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_entry_filetype)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_entry_hardlink)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_entry_pathname)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_entry_pathname_utf8)
PIXMOSA_FORWARD_2(archiveLibrary(), 0, archive_entry_set_hardlink)
PIXMOSA_FORWARD_2(archiveLibrary(), 0, archive_entry_set_pathname)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_entry_size)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_entry_symlink)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_error_string)
PIXMOSA_FORWARD_4(archiveLibrary(), 0, archive_read_data_block)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_read_data_skip)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_read_free)
PIXMOSA_FORWARD_0(archiveLibrary(), 0, archive_read_new)
PIXMOSA_FORWARD_2(archiveLibrary(), 0, archive_read_next_header)
PIXMOSA_FORWARD_3(archiveLibrary(), 0, archive_read_open_filename)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_read_support_filter_all)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_read_support_format_tar)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_read_support_format_zip)
PIXMOSA_FORWARD_4(archiveLibrary(), 0, archive_write_data_block)
PIXMOSA_FORWARD_0(archiveLibrary(), 0, archive_write_disk_new)
PIXMOSA_FORWARD_2(archiveLibrary(), 0, archive_write_disk_set_options)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_write_finish_entry)
PIXMOSA_FORWARD_1(archiveLibrary(), 0, archive_write_free)
PIXMOSA_FORWARD_2(archiveLibrary(), 0, archive_write_header)
