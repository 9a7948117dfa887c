/*
 * Saves several files of a document bundle as one step that can be finished after an interruption.
 * New contents are first written beside their targets under staging names, and removals are only
 * noted. commit() syncs the staged files, writes a journal naming the moves and removals, carries
 * them out and then deletes the journal. Before the journal is written the old files are
 * untouched; after that, recover() can complete the work from it. recover() also sweeps away
 * staged files and temporaries that no journal claims.
 */
#include "shared/capturedocuments/KLBundleTransaction.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentNames.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcBundle, "pixmosa.shared.capturedocuments")

const QString kJournalName = QStringLiteral(".PixmosaSave.journal");
const QString kStagingMarker = QStringLiteral(".pixmosa-save-");
const QString kRenamesKey = QStringLiteral("Renames");
const QString kRemovalsKey = QStringLiteral("Removals");
const QString kFromKey = QStringLiteral("From");
const QString kToKey = QStringLiteral("To");

// The folder part without its slash: "Folder/a.png" gives "Folder", and "a.png" gives an empty
// string for the bundle itself.
QString folderOf(const QString &relativePath)
{
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    return slash >= 0 ? relativePath.left(slash) : QString();
}

} // namespace

// The staged file lies in the folder of its target, so that committing it is a move within one
// folder: "Folder/a.png" is staged as "Folder/.a.png.pixmosa-save-" and a random hexadecimal
// number. isStagingName() relies on the leading dot and the marker, so the two must change
// together.
QString KLBundleTransaction::stagingPath(const QString &relativePath)
{
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? relativePath.left(slash + 1) : QString();
    const QString name = relativePath.mid(slash + 1);
    return folder + u'.' + name + kStagingMarker + QString::number(QRandomGenerator::global()->generate64(), 16);
}

KLBundleTransaction::KLBundleTransaction(QString bundlePath)
    : mBundlePath(std::move(bundlePath))
{
}

KLBundleTransaction::~KLBundleTransaction()
{
    if (mCommitted)
        return;
    // A transaction given up before its journal was written takes its staged files with it; the
    // final files were never touched.
    for (const Rename &rename : mRenames)
        QFile::remove(mBundlePath + u'/' + rename.staged);
}

bool KLBundleTransaction::isStagingName(const QString &fileName)
{
    return fileName.startsWith(u'.') && fileName.contains(kStagingMarker);
}

// Accepts a file of the bundle itself or of one folder in it: "a.png" and "Folder/a.png" have one
// and two parts, while "Folder/Sub/a.png" has three and is refused. A folder that is a symbolic
// link is refused too, since the path would then lead out of the bundle.
bool KLBundleTransaction::isPlainRelativePath(const QString &bundlePath, const QString &relativePath)
{
    const QStringList parts = relativePath.split(u'/');
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    for (const QString &part : parts) {
        if (!KLDocumentNames::isSafeFileName(part))
            return false;
    }
    return parts.size() == 1 || !QFileInfo(bundlePath + u'/' + parts.first()).isSymLink();
}

platform::Error KLBundleTransaction::checkPath(const QString &relativePath) const
{
    if (isPlainRelativePath(mBundlePath, relativePath))
        return {};
    return platform::Error::make(kBundleTransactionErrorDomain, InvalidPathError,
                                 QStringLiteral("\u201c%1\u201d is not a file of the document.").arg(relativePath));
}

platform::Error KLBundleTransaction::stageData(const QString &relativePath, const QByteArray &data)
{
    if (platform::Error error = checkPath(relativePath))
        return error;
    const QString folder = folderOf(relativePath);
    if (!folder.isEmpty()) {
        if (platform::Error error = platform::FileUtilities::createDirectory(mBundlePath + u'/' + folder))
            return error;
    }
    const QString staged = stagingPath(relativePath);
    if (platform::Error error = platform::FileUtilities::writeNewFile(mBundlePath + u'/' + staged, data))
        return error;
    // Recorded only once the file is written, because commit() syncs and journals every entry of
    // this list.
    mRenames.push_back({ staged, relativePath });
    return {};
}

// Stages a file with the contents of another file of the bundle. A source that is neither on the
// disk nor staged is no error: nothing is staged and the null error is returned.
platform::Error KLBundleTransaction::stageSharedFile(const QString &relativePath, const QString &sourceRelativePath)
{
    if (platform::Error error = checkPath(relativePath))
        return error;
    if (platform::Error error = checkPath(sourceRelativePath))
        return error;
    QString source = mBundlePath + u'/' + sourceRelativePath;
    if (!QFileInfo(source).isFile()) {
        // The source may be new in this same transaction and so exist only under its staging name;
        // it is looked up by the final name it will get.
        const auto staged = std::find_if(mRenames.cbegin(), mRenames.cend(),
                                         [&](const Rename &rename) { return rename.final == sourceRelativePath; });
        if (staged == mRenames.cend())
            return {};
        source = mBundlePath + u'/' + staged->staged;
    }
    const QString folder = folderOf(relativePath);
    if (!folder.isEmpty()) {
        if (platform::Error error = platform::FileUtilities::createDirectory(mBundlePath + u'/' + folder))
            return error;
    }
    const QString target = stagingPath(relativePath);
    if (platform::Error error = platform::FileUtilities::shareFile(source, mBundlePath + u'/' + target))
        return error;
    mRenames.push_back({ target, relativePath });
    return {};
}

platform::Error KLBundleTransaction::stageRemoval(const QString &relativePath)
{
    if (platform::Error error = checkPath(relativePath))
        return error;
    // The file stays on the disk until commit() has written the journal.
    mRemovals.append(relativePath);
    return {};
}

platform::Error KLBundleTransaction::commit()
{
    if (isEmpty())
        return {};
    // The staged files are whole on the disk before the journal names them.
    QStringList stagedPaths;
    QVariantList renames;
    for (const Rename &rename : mRenames) {
        stagedPaths.append(mBundlePath + u'/' + rename.staged);
        renames.append(QVariantMap { { kFromKey, rename.staged }, { kToKey, rename.final } });
    }
    if (platform::Error error = platform::FileUtilities::syncFiles(stagedPaths))
        return error;
    const QVariantMap journal { { kRenamesKey, renames }, { kRemovalsKey, QVariant(mRemovals) } };
    const QString journalPath = mBundlePath + u'/' + kJournalName;
    if (platform::Error error = platform::PropertyList::writeFile(journalPath, journal, platform::PropertyList::Format::Xml)) {
        // A full disk is passed on unchanged, so that a caller can tell it by its own domain and
        // code; other failures are wrapped as JournalError with the cause kept inside.
        const bool full = error.domain() == platform::kFileErrorDomain
            && error.code() == platform::FileUtilities::DiskFullError;
        if (full)
            return error;
        return platform::Error(kBundleTransactionErrorDomain, JournalError,
                               { { platform::kLocalizedDescriptionKey, error.localizedDescription() },
                                 { platform::kUnderlyingErrorKey, QVariant::fromValue(error) } });
    }
    // The journal now names the staged files, so from here on the destructor must not delete them.
    mCommitted = true;
    carryOut(mBundlePath, mRenames, mRemovals);
    // The journal goes last: if the program stops during carryOut(), recover() needs it to finish.
    if (!QFile::remove(journalPath))
        qCWarning(lcBundle) << "The save journal of" << mBundlePath << "could not be removed";
    return {};
}

// Can be run again after stopping halfway: a staged file that is gone counts as moved, and
// removing a file that is already missing has no effect. A failed move is logged and the remaining
// entries are still handled.
void KLBundleTransaction::carryOut(const QString &bundlePath, const std::vector<Rename> &renames,
                                   const QStringList &removals)
{
    for (const Rename &rename : renames) {
        const QString staged = bundlePath + u'/' + rename.staged;
        if (!QFileInfo::exists(staged))
            continue; // carried out before the program stopped
        if (platform::Error error = platform::FileUtilities::moveReplacing(staged, bundlePath + u'/' + rename.final))
            qCWarning(lcBundle) << error.localizedDescription();
    }
    for (const QString &removal : removals)
        QFile::remove(bundlePath + u'/' + removal);
}

bool KLBundleTransaction::isLeftOver(const QString &fileName)
{
    // The journal is kept out of the temporary test, so that the sweep cannot delete it as a mere
    // left-over.
    return isStagingName(fileName) || (fileName != kJournalName && platform::FileUtilities::isAtomicWriteTemporary(fileName));
}

void KLBundleTransaction::recover(const QString &bundlePath, const QDateTime &leftBefore)
{
    // Files at least as new as leftBefore may belong to a save still running and are left alone:
    // with a limit of 10:00, a file of 9:59 is handled and one of 10:00 is not. An invalid time
    // sets no limit.
    const auto leftByStoppedProgram = [&](const QFileInfo &file) {
        return !leftBefore.isValid() || file.lastModified() < leftBefore;
    };
    // The journal is completed before the sweep, which would otherwise delete the staged files it
    // still has to move.
    const QFileInfo journalFile(bundlePath + u'/' + kJournalName);
    if (journalFile.exists() && leftByStoppedProgram(journalFile))
        completeJournal(bundlePath);
    for (const QString &folder : { QString(), kOriginalImageFolder, kThumbnailImageFolder }) {
        QDir dir(folder.isEmpty() ? bundlePath : bundlePath + u'/' + folder);
        // A linked folder is not swept, as its files lie elsewhere.
        if (QFileInfo(dir.path()).isSymLink())
            continue;
        // Staging names start with a dot, so hidden files have to be listed.
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (isLeftOver(file.fileName()) && leftByStoppedProgram(file))
                dir.remove(file.fileName());
        }
    }
}

// Judges by names alone, without the age limit that recover() applies.
bool KLBundleTransaction::holdsLeftOvers(const QString &bundlePath)
{
    if (QFileInfo::exists(bundlePath + u'/' + kJournalName))
        return true;
    for (const QString &folder : { QString(), kOriginalImageFolder, kThumbnailImageFolder }) {
        const QStringList names = QDir(folder.isEmpty() ? bundlePath : bundlePath + u'/' + folder)
                                      .entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (std::any_of(names.cbegin(), names.cend(), &KLBundleTransaction::isLeftOver))
            return true;
    }
    return false;
}

void KLBundleTransaction::completeJournal(const QString &bundlePath)
{
    const QString journalPath = bundlePath + u'/' + kJournalName;
    const platform::Result<QVariant> journal = platform::PropertyList::readFile(journalPath);
    const QVariantMap entries = journal ? journal->toMap() : QVariantMap();
    std::vector<Rename> renames;
    QStringList removals;
    bool valid = journal.ok();
    for (const QVariant &entry : entries.value(kRenamesKey).toList()) {
        const QString staged = entry.toMap().value(kFromKey).toString();
        const QString final = entry.toMap().value(kToKey).toString();
        // The journal comes from the disk, so its paths are checked again before files are moved.
        // Each staged name must carry the staging marker and lie in the folder of its target. One
        // bad entry makes the whole journal invalid, and none of it is carried out.
        valid = valid && isPlainRelativePath(bundlePath, staged) && isPlainRelativePath(bundlePath, final)
            && folderOf(staged) == folderOf(final) && isStagingName(staged.mid(staged.lastIndexOf(u'/') + 1));
        renames.push_back({ staged, final });
    }
    for (const QVariant &entry : entries.value(kRemovalsKey).toList()) {
        valid = valid && isPlainRelativePath(bundlePath, entry.toString());
        removals.append(entry.toString());
    }
    if (valid)
        carryOut(bundlePath, renames, removals);
    else
        qCWarning(lcBundle) << "An unreadable save journal in" << bundlePath << "was dropped";
    // Removed whether carried out or dropped, so that the next recovery does not meet it again.
    QFile::remove(journalPath);
}
