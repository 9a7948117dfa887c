#pragma once

#include <QtGlobal>

// Hears how far a database build from the document folders has come, on the
// builder's thread.
class KLDatabaseBuilderDelegate
{
public:
    virtual ~KLDatabaseBuilderDelegate() = default;

    // total: every entry of the package's "Images" and "Videos" folders.
    virtual void willStartBuildDatabase(qint64 total) = 0;
    // count: the document folders scanned so far; told once per entry.
    virtual void didFinishBuildDatabaseItems(qint64 count) = 0;
    virtual void didFinishBuildDatabase() = 0;
    // Asked after each entry: true stops the build, which then leaves no
    // database behind.
    virtual bool isBuildCancelled() const { return false; }

protected:
    KLDatabaseBuilderDelegate() = default;
    KLDatabaseBuilderDelegate(const KLDatabaseBuilderDelegate &) = default;
    KLDatabaseBuilderDelegate &operator=(const KLDatabaseBuilderDelegate &) = default;
};
