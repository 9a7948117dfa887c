#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <functional>

// Opens the library package at the stored location (the default one when none
// is stored), making the package and its database when there are none. For
// now the library is its database; the organizer's load of its data takes
// this place later.
//
// A database that another program holds is tried again a few times and then
// reported to the user; it is never restored or rebuilt. A package with only
// its backup is restored from the backup.
class KLLibraryLoadAction
{
public:
    using Completion = std::function<void()>;
    // Makes the database usable; an error when it could not.
    using DatabaseOpener = std::function<platform::Error(const QString &packagePath)>;

    static constexpr int kBusyAttempts = 5;
    static constexpr int kBusyRetryMs = 2000;

    explicit KLLibraryLoadAction(DatabaseOpener opener = {});

    // Calls completion once, on the main thread, when the library is loaded
    // or could not be.
    void loadLibraryWithCompletionHandler(Completion completion);

    static QString packagePath();
    platform::Error lastError() const { return mLastError; }

private:
    void attempt(int attemptsLeft);
    void finish();

    DatabaseOpener mOpener;
    Completion mCompletion;
    platform::Error mLastError;
};
