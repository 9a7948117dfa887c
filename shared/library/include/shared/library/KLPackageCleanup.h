#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>

// Takes care, when the library loads, of what programs stopped in the middle
// of their work left in the package:
// - in every bundle of "Images" and "Videos", the changes of an interrupted
//   save are completed or dropped (KLBundleTransaction::recover), so that no
//   hidden staging or temporary file stays;
// - a bundle without a row is given one when it is whole (its summary, and
//   its picture or XML; for a movie, its recording), as a capture or an
//   import that stopped before its row was written; one that holds neither
//   a picture, a recording nor its XML is removed;
// - hidden folders of copies and bundle imports that never ended go;
// - a picture kept while its document was made (KLKeptPictures) becomes a
//   document when its bundle never became whole, and is let go otherwise.
//
// Another program may be writing a new bundle meanwhile: whatever was
// changed within the last kSettleTime is left alone and looked at again once
// it has been quiet that long (or at the next load). The files are examined,
// and the bundles without rows found, off the main thread; those rows are
// read again and written, and bundles removed, on the main thread, through
// the organizer.
class KLPackageCleanup
{
public:
    KLPackageCleanup() = delete;

    static constexpr std::chrono::seconds kSettleTime { 10 };

    // Starts the clean-up of the package in the background.
    static void cleanPackage(const QString &packagePath);
    // Stops a clean-up under way and waits for its end (the library closes).
    static void stopCleanup();

    // One pass on the calling thread over the bundles (all of the package
    // when none are given), taking what was last changed before `settled`
    // as left by a stopped program. The bundles and kept pictures too recent
    // to be judged.
    static QStringList cleanBundles(const QString &packagePath, const QDateTime &settled,
                                    const QStringList &bundles = {});

private:
    static QStringList bundlesOfPackage(const QString &packagePath);
    static void removeUnfinishedFolders(const QString &packagePath, const QDateTime &settled);
};
