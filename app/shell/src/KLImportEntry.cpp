#include "app/shell/KLImportEntry.h"

#include "KLShellLogging.h"

void KLImportEntry::importPaths(const QStringList &paths)
{
    qCWarning(lcShell).noquote() << "importing files into the library is not yet available;" << paths.size()
                                 << "file(s) not imported:" << paths.join(QStringLiteral(", "));
}

void KLImportEntry::createImageDocuments(const QList<QVariantMap> &captures)
{
    qCWarning(lcShell).noquote() << "creating image documents is not yet available;" << captures.size()
                                 << "image(s) handed over were not added to the library";
}
