#include "app/shell/KLImportEntry.h"

#include "KLShellLogging.h"

#include "app/import/KLQueuedImports.h"
#include "shared/ui/KLApplication.h"

void KLImportEntry::importPaths(const QStringList &paths)
{
    const KLApplication *application = KLApplication::sharedApplication();
    KLQueuedImports::shared().importPaths(paths, application ? application->mainWindow() : nullptr);
}

void KLImportEntry::createImageDocuments(const QList<QVariantMap> &captures)
{
    qCWarning(lcShell).noquote() << "creating image documents is not yet available;" << captures.size()
                                 << "image(s) handed over were not added to the library";
}
