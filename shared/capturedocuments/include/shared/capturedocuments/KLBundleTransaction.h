#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

inline const QString kBundleTransactionErrorDomain = QStringLiteral("PixmosaBundleTransactionErrorDomain");

// Changes several files of one document bundle as one step, so that a bundle
// always holds either all of its old files or all of its new ones, whenever
// the writing program stops.
//
// Every new file is first written under a hidden staging name beside the
// place it goes to (".<name>.pixmosa-save-<n>"). commit() then waits until
// all of them are on the disk (together, in one flush), writes the journal
// ".PixmosaSave.journal" into the bundle, an atomically written list of the
// renames and removals, carries them out, and removes the journal.
// A program stopped before the journal exists leaves the old files (and
// hidden staging files, which readers never list); one stopped after it left
// a journal that recover() completes before the bundle is read.
//
// Paths are relative to the bundle ("Summary.plist", "Original/a.png"): one
// or two plain components, never "." or "..", and never through a symbolic
// link. A transaction belongs to one thread; the document's lock keeps two
// of one bundle, or a transaction and recover(), apart.
class KLBundleTransaction
{
public:
    enum ErrorCode : qint64 {
        InvalidPathError = 1, // a path that is not a plain path inside the bundle
        JournalError = 2,     // the journal could not be written
    };

    explicit KLBundleTransaction(QString bundlePath);
    // Removes the staged files of a transaction that was not committed.
    ~KLBundleTransaction();
    KLBundleTransaction(const KLBundleTransaction &) = delete;
    KLBundleTransaction &operator=(const KLBundleTransaction &) = delete;

    const QString &bundlePath() const { return mBundlePath; }

    // Writes the data to the staging file of relativePath, making its folder
    // when it is missing. The error of the write (DiskFullError of
    // platform::FileUtilities when the volume is full).
    platform::Error stageData(const QString &relativePath, const QByteArray &data);
    // Stages relativePath as the same file as `sourceRelativePath`: the
    // bundle's own, or else the file staged for it in this transaction. Its data
    // is stored once where the volume allows (FileUtilities::shareFile).
    // Nothing is staged when there is no such file.
    platform::Error stageSharedFile(const QString &relativePath, const QString &sourceRelativePath);
    // Removes the file when the transaction commits.
    platform::Error stageRemoval(const QString &relativePath);
    bool isEmpty() const { return mRenames.empty() && mRemovals.isEmpty(); }

    // Carries out every staged change; nothing happens to the bundle's files
    // when the journal cannot be written.
    platform::Error commit();

    // Completes the changes of a journal left in the bundle and removes the
    // staging files of transactions that never committed, and the temporary
    // files of atomic writes (the journal's own among them) that never took
    // their place. With a time, only what was last changed before it counts
    // as left by a stopped program: what is newer may belong to a write
    // under way in another program.
    static void recover(const QString &bundlePath, const QDateTime &leftBefore = {});
    // Whether the bundle holds a journal, staging or temporary files.
    static bool holdsLeftOvers(const QString &bundlePath);
    static bool isStagingName(const QString &fileName);
    // A staging path for the relative path (a new name every time), which a
    // large file written in place of a staged one may take too.
    static QString stagingPath(const QString &relativePath);

private:
    struct Rename
    {
        QString staged;
        QString final;
    };

    // The error for a path that is not a plain path inside the bundle.
    platform::Error checkPath(const QString &relativePath) const;
    static bool isPlainRelativePath(const QString &bundlePath, const QString &relativePath);
    static bool isLeftOver(const QString &fileName);
    static void completeJournal(const QString &bundlePath);
    static void carryOut(const QString &bundlePath, const std::vector<Rename> &renames, const QStringList &removals);

    QString mBundlePath;
    std::vector<Rename> mRenames;
    QStringList mRemovals;
    bool mCommitted = false;
};
