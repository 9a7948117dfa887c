/*
 * Writes the summary and the XML description into a document's bundle, and supplies the root
 * element that the description's tree hangs from. A caller takes the root first, attaches its
 * content with the same writer and then hands both to writeDescription. A failed write is logged
 * here, so callers only need to pass the false on.
 */
#include "KLDocumentFiles.h"

#include "KLLibraryLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>

bool KLDocumentFiles::writeSummary(const QVariantMap &summary, const QString &documentPath)
{
    // The two strings are joined as they are, with no separator added, unlike the description's
    // path, which QDir puts together.
    const platform::Error error = platform::PropertyList::writeFile(
        documentPath + kSummaryPlist, summary, platform::PropertyList::Format::Xml);
    if (!error.isNull())
        qCWarning(lcLibrary).noquote() << "no document summary:" << error.localizedDescription();
    return error.isNull();
}

KLXmlWriter::Element KLDocumentFiles::rootElement(const KLXmlWriter &writer)
{
    const KLXmlWriter::Element root = writer.createElement(QStringLiteral("KelvanoDocument"));
    writer.setStringAttribute(QStringLiteral("DocumentVersionKey"), QStringLiteral("4.0"), root);
    return root;
}

bool KLDocumentFiles::writeDescription(const KLXmlWriter &writer, const KLXmlWriter::Element &root,
                                       const QString &documentPath)
{
    const QString path = QDir(documentPath).filePath(KLAppInfo::appXMLFile());
    if (writer.writeToFile(root, path))
        return true;
    qCWarning(lcLibrary).noquote() << "no document description at" << path;
    return false;
}
