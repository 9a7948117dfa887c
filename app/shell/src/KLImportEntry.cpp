#include "app/shell/KLImportEntry.h"

#include "KLShellLogging.h"

#include "app/import/KLImportHandler.h"
#include "shared/ui/KLApplication.h"

void KLImportEntry::importPaths(const QStringList &paths)
{
    // The handler keeps itself through its completion.
    auto handler = std::make_shared<KLImportHandler>();
    if (const KLApplication *application = KLApplication::sharedApplication())
        handler->setBaseWindow(application->mainWindow());
    handler->beginImportWithPaths(paths, [handler](int) {});
}

void KLImportEntry::createImageDocuments(const QList<QVariantMap> &captures)
{
    qCWarning(lcShell).noquote() << "creating image documents is not yet available;" << captures.size()
                                 << "image(s) handed over were not added to the library";
}
