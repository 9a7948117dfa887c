/*
 * Passes files and browser pictures on to the import queue and the document engine, adding the
 * main window or the kind of capture.
 */
#include "app/shell/KLImportEntry.h"

#include "KLShellLogging.h"

#include "app/import/KLQueuedImports.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/ui/KLApplication.h"

void KLImportEntry::importPaths(KLQueuedImports &imports, const QStringList &paths)
{
    const KLApplication *application = KLApplication::sharedApplication();
    // Without an application object the import goes ahead with no window.
    imports.importPaths(paths, application ? application->mainWindow() : nullptr);
}

void KLImportEntry::createImageDocuments(const QList<KLCaptureInfo> &captures)
{
    // The count is copied into the callback, which therefore does not depend on the caller's list
    // still existing. With 3 pictures handed over and 2 listed, the warning reports 1.
    const qsizetype count = captures.size();
    KLEngine::sharedEngine().createDocumentWithInfo(captures, kWebPageCapture,
                                                    [count](const QList<KLEngine::Document> &listed) {
                                                        if (listed.size() < count)
                                                            qCWarning(lcShell).noquote()
                                                                << count - listed.size()
                                                                << "picture(s) handed over by the browser did not reach the library";
                                                    });
}
