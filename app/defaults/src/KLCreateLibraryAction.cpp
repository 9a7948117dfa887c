#include "app/defaults/KLCreateLibraryAction.h"

#include "KLLibraryFolders.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/utilities/NSFileManagerServices.h"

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
    connect(panel, &QFileDialog::finished, this, [this, panel, completion = std::move(completion)](int result) {
        const QStringList chosen = panel->selectedFiles();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            createLibraryAtPath(packagePathForEnteredName(chosen.first()), completion);
    });
    panel->open();
}

QString KLCreateLibraryAction::packagePathForEnteredName(const QString &path)
{
    const QString extension = KLAppInfo::packageExtension();
    if (QFileInfo(path).suffix() == extension)
        return path;
    return path + QLatin1Char('.') + extension;
}

void KLCreateLibraryAction::createLibraryAtPath(const QString &packagePath, const Completion &completion)
{
    const QString folder = QFileInfo(packagePath).absolutePath();
    if (!QFileInfo(folder).isDir() || !NSFileManagerServices::isAuthenticLibraryPath(folder)) {
        KLUserPreferences::selectedLocationNotValidMsg();
        return;
    }
    if (QFileInfo(packagePath).absoluteFilePath() == QFileInfo(KLAppInfo::packageLocation()).absoluteFilePath()) {
        if (completion)
            completion();
        return;
    }
    mLibrarySwitch.restartWithLibrary(packagePath, completion);
}
