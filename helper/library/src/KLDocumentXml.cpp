/*
 * Makes the root element that a document's XML tree starts from and writes the finished tree into
 * the document's folder, under the file name KLAppInfo gives; a failed write is logged with its
 * path.
 */
#include "KLDocumentXml.h"

#include "KLLibraryLogging.h"

#include "shared/appservices/KLAppInfo.h"

#include <QDir>

KLXmlWriter::Element KLDocumentXml::rootElement(const KLXmlWriter &writer)
{
    const KLXmlWriter::Element root = writer.createElement(QStringLiteral("KelvanoDocument"));
    writer.setStringAttribute(QStringLiteral("DocumentVersionKey"), QStringLiteral("4.0"), root);
    return root;
}

bool KLDocumentXml::write(const KLXmlWriter &writer, const KLXmlWriter::Element &root, const QString &documentPath)
{
    const QString path = QDir(documentPath).filePath(KLAppInfo::appXMLFile());
    if (writer.writeToFile(root, path))
        return true;
    qCWarning(lcLibrary).noquote() << "no document description at" << path;
    return false;
}
