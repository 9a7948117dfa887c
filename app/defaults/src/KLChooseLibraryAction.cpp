#include "app/defaults/KLChooseLibraryAction.h"

#include "KLLibraryFolders.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/utilities/NSFileManagerServices.h"

#include <QFileDialog>
#include <QFileInfo>

KLChooseLibraryAction::KLChooseLibraryAction(KLLibrarySwitch librarySwitch, QObject *parent)
    : QObject(parent), mLibrarySwitch(std::move(librarySwitch))
{
}

void KLChooseLibraryAction::showChooseLibraryWindowForWindow(QWidget *window, Completion completion)
{
    // A library package is a folder: the sheet chooses folders and the end checks the extension.
    auto *panel = new QFileDialog(window);
    panel->setObjectName(QStringLiteral("ChooseLibraryPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::Directory);
    panel->setDirectory(libraryPanelStartFolder(kChooseLibraryPath));
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::finished, this, [this, panel, completion = std::move(completion)](int result) {
        const QStringList chosen = panel->selectedFiles();
        executeChooseLibraryaction(chosen.value(0), result == QDialog::Accepted && !chosen.isEmpty(), completion);
    });
    panel->open();
}

void KLChooseLibraryAction::executeChooseLibraryaction(const QString &packagePath, bool accepted,
                                                       const Completion &completion)
{
    if (accepted) {
        const QFileInfo package(packagePath);
        if (!package.isDir() || package.suffix() != KLAppInfo::packageExtension()
            || !NSFileManagerServices::isAuthenticLibraryPath(packagePath))
            KLUserPreferences::selectedLocationNotValidMsg();
        else if (package.absoluteFilePath() != QFileInfo(KLAppInfo::packageLocation()).absoluteFilePath())
            mLibrarySwitch.restartWithLibrary(packagePath);
    }
    if (completion)
        completion();
}
