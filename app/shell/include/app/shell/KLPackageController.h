#pragma once

#include "platform/foundation/Error.h"
#include "shared/database/KLDatabaseBuildTask.h"

#include <QString>
#include <functional>
#include <memory>

// Makes sure the library package the settings name exists before its database
// is opened. A package missing on the first launch (or the first after an
// update) is made and given what an earlier layout kept: the database of the
// user's data folder and the captures lying in the download folder. A package
// that cannot be made at a later launch gives way to the package at the
// default location, which the settings then name.
class KLPackageController
{
public:
    // Hears the error that making the package gave, or the null error.
    using Completion = std::function<void(const platform::Error &error)>;

    // makeSheets: the progress sheets of the copy of the captures.
    explicit KLPackageController(KLDatabaseBuildTask::ProgressSheetFactory makeSheets);
    ~KLPackageController();
    KLPackageController(const KLPackageController &) = delete;
    KLPackageController &operator=(const KLPackageController &) = delete;

    // launchType: KLLaunchType's. The completion runs once, on the main
    // thread: at once, or once the captures are copied.
    void doInitialSettings(quint64 launchType, Completion completion);
    // Makes the package folder and the folders above it; the null error also
    // when it exists already.
    static platform::Error createNewPackageAtPath(const QString &path);
    // Moves the library to the package at the default location, made when
    // missing, and stores that path in the settings.
    static void handleError();
    // Stores path as the library package's location when it names an existing
    // folder; anything else changes nothing.
    static void setPackagePath(const QString &path);

private:
    void seedNewPackage(const QString &path, const platform::Error &creation, Completion completion);

    KLDatabaseBuildTask::ProgressSheetFactory mMakeSheets;
    std::shared_ptr<KLDatabaseBuildTask> mCopyTask;
};
