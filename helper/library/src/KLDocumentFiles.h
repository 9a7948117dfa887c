#pragma once

#include "shared/documents/KLXmlWriter.h"

#include <QString>
#include <QVariantMap>

// The files both of the helper's documents write into their bundle.
class KLDocumentFiles
{
public:
    KLDocumentFiles() = delete;

    // "Summary.plist"; false, logged, when it could not be written.
    static bool writeSummary(const QVariantMap &summary, const QString &documentPath);
    // The root of the description: "KelvanoDocument" of version "4.0".
    static KLXmlWriter::Element rootElement(const KLXmlWriter &writer);
    // Writes the tree as the bundle's description file; false, logged, when it could not.
    static bool writeDescription(const KLXmlWriter &writer, const KLXmlWriter::Element &root,
                                 const QString &documentPath);
};
