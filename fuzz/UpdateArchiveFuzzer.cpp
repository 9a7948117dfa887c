// Update archives through QFFileUnarchiver: an archive unpacked leaves
// nothing outside its folder, and no link there leads out of it; an archive
// refused leaves the folder empty and says why.
#include "FuzzSupport.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdater/QFFileUnarchiver.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool isInside(const QString &path, const QString &folder)
{
    // The comparison is by text, so both paths have to be absolute and cleaned. The slash keeps a
    // sibling out: /t/unpacked2 starts with /t/unpacked but not with /t/unpacked/.
    return path == folder || path.startsWith(folder + u'/');
}

// Whether every link under `folder` leads to a place inside it.
bool linksStayInside(const QString &folder)
{
    // System is needed because Qt lists dangling links only with it. Linked folders are not
    // entered, as FollowSymlinks is not set.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (!entry.isSymLink())
            continue;
        const QString canonical = entry.canonicalFilePath();
        // A dangling link has an empty canonical path, so its written target is judged instead.
        // Cleaning matters: /t/unpacked/../b would pass as inside, but becomes /t/b and is caught.
        const QString target = canonical.isEmpty() ? QDir::cleanPath(entry.symLinkTarget()) : canonical;
        if (!isInside(target, folder))
            return false;
    }
    return true;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("update"));
    fuzz::writeInput(archive, fuzz::bytes(data, size));
    const QString folder = QFileInfo(work.filePath(QStringLiteral("unpacked"))).absoluteFilePath();
    QDir().mkpath(folder);
    // Taken after mkpath, since a folder that does not exist has an empty canonical path, and with
    // an empty folder isInside accepts every absolute path. The temporary folder may itself lie
    // behind a link, while the targets compared with it are resolved.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();

    const platform::Error error = QFFileUnarchiver::unarchiveFile(archive, folder);
    // entryList sorts by name, so the expected list has to be in that order too.
    fuzz::expect(entriesOf(work.path()) == QStringList { QStringLiteral("unpacked"), QStringLiteral("update") },
                 "nothing is unpacked beside the folder");
    if (error.isNull()) {
        fuzz::expect(linksStayInside(canonicalFolder), "every link unpacked leads inside the folder");
    } else {
        fuzz::expect(error.code() == kQFAppUpdater_archiveError && !error.localizedDescription().isEmpty(),
                     "an archive refused says why");
        fuzz::expect(entriesOf(folder).isEmpty(), "an archive refused leaves the folder as it was");
    }
    return 0;
}
