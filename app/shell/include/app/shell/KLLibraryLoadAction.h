#pragma once

#include "platform/foundation/Error.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class KLDatabaseBuildTask;
class KLDatabaseBuilder;
class KLPackageController;

// Loads the library at launch. The package controller makes sure the package
// the settings name exists (a package that cannot be made is told with the
// package error sheet); the database is then opened, made or brought up to
// date with its progress sheet; and the organizer loads the library from it.
//
// A database that another program holds is tried again a few times and then
// reported to the user. A library that does not load is repaired on a thread
// of its own with the progress sheet (KLDatabaseBuilder::repairDatabaseAtPath):
// a database another program still holds is never restored or rebuilt.
class KLLibraryLoadAction
{
public:
    using Completion = std::function<void()>;
    // Loads the library from the open database, on the main thread; whether
    // it could (the organizer's loadData()).
    using LibraryLoader = std::function<bool()>;

    static constexpr int kBusyAttempts = 5;
    static constexpr int kBusyRetryMs = 2000;

    // window: the one the sheets show over.
    KLLibraryLoadAction(QWidget *window, LibraryLoader loader);
    ~KLLibraryLoadAction();
    KLLibraryLoadAction(const KLLibraryLoadAction &) = delete;
    KLLibraryLoadAction &operator=(const KLLibraryLoadAction &) = delete;

    // Calls completion once, on the main thread, when the library is loaded
    // or could not be.
    void loadLibraryWithCompletionHandler(Completion completion);

    static QString packagePath();
    platform::Error lastError() const { return mLastError; }

private:
    void prepareDatabase();
    void didPrepare(const platform::Error &packageError);
    void buildDatabase(int attemptsLeft);
    void loadData();
    void reportInUse();
    void finish();

    QPointer<QWidget> mWindow;
    LibraryLoader mLoader;
    Completion mCompletion;
    platform::Error mLastError;
    bool mInUseReported = false;
    std::unique_ptr<KLDatabaseBuilder> mDatabaseBuilder;
    std::unique_ptr<KLPackageController> mPackageController;
    std::shared_ptr<KLDatabaseBuildTask> mBuildTask;
};
