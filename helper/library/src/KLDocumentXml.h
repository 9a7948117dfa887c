#pragma once

#include "shared/documents/KLXmlWriter.h"

#include <QString>

// The description file both of the helper's documents write.
class KLDocumentXml
{
public:
    KLDocumentXml() = delete;

    // "KelvanoDocument" of version "4.0".
    static KLXmlWriter::Element rootElement(const KLXmlWriter &writer);
    // Writes the tree as the bundle's description file; false, logged, when it could not.
    static bool write(const KLXmlWriter &writer, const KLXmlWriter::Element &root, const QString &documentPath);
};
