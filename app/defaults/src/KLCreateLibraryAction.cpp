/*
 * Makes a new library package where the user asks for it and switches to it. The panel's answer is
 * turned into a package path, the folder is created and checked, and only then does mLibrarySwitch
 * get it, together with the completion to run. Choosing the library in use skips the switch and
 * runs completion directly.
 */
#include "app/defaults/KLCreateLibraryAction.h"

#include "KLLibraryFolders.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/utilities/NSFileManagerServices.h"

#include "platform/foundation/FileUtilities.h"

#include <QFileDialog>
#include <QFileInfo>

KLCreateLibraryAction::KLCreateLibraryAction(KLLibrarySwitch librarySwitch, QObject *parent)
    : QObject(parent), mLibrarySwitch(std::move(librarySwitch))
{
}

void KLCreateLibraryAction::showCreateLibraryWindowForWindow(QWidget *window, Completion completion)
{
    auto *panel = new QFileDialog(window);
    panel->setObjectName(QStringLiteral("CreateLibraryPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QStringLiteral("*.") + KLAppInfo::packageExtension());
    panel->setDefaultSuffix(KLAppInfo::packageExtension());
    panel->setDirectory(libraryPanelStartFolder(kCreateLibraryPath));
    panel->setWindowModality(Qt::WindowModal);
    // A cancelled panel makes nothing and leaves completion uncalled.
    connect(panel, &QFileDialog::finished, this, [this, panel, completion = std::move(completion)](int result) {
        const QStringList chosen = panel->selectedFiles();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            createLibraryAtPath(packagePathForEnteredName(chosen.first()), completion);
    });
    panel->open();
}

// With extension "lib", "/a/Trip.lib" stays as it is, while "/a/Trip.old" becomes
// "/a/Trip.old/Trip.old.lib", since only the last suffix counts.
QString KLCreateLibraryAction::packagePathForEnteredName(const QString &path)
{
    const QString extension = KLAppInfo::packageExtension();
    if (QFileInfo(path).suffix() == extension)
        return path;
    // Any other name is a folder, with the package of its name inside.
    return path + QLatin1Char('/') + QFileInfo(path).fileName() + QLatin1Char('.') + extension;
}

// A null result from createDirectory means success; a refusal ends here without completion.
void KLCreateLibraryAction::createLibraryAtPath(const QString &packagePath, const Completion &completion)
{
    // The package is made where it is to be, with the folders above it; a
    // place where it cannot be, or cannot be read and written, is refused.
    if (!platform::FileUtilities::createDirectory(packagePath).isNull()
        || !NSFileManagerServices::isAuthenticLibraryPath(packagePath)) {
        KLUserPreferences::selectedLocationNotValidMsg();
        return;
    }
    // absoluteFilePath brings both to the same form, so a relative spelling of the open library
    // still matches.
    if (QFileInfo(packagePath).absoluteFilePath() == QFileInfo(KLAppInfo::packageLocation()).absoluteFilePath()) {
        if (completion)
            completion();
        return;
    }
    mLibrarySwitch.restartWithLibrary(packagePath, completion);
}
