#pragma once

#include "platform/foundation/Error.h"

#include <QImage>

// What a PDF export asks for its pages, from the exporter's thread: how
// many, and each picture (a document's drawing with its annotations), or the
// reason there is none.
class KLPDFExporterDatasource
{
public:
    virtual ~KLPDFExporterDatasource() = default;

    virtual qsizetype numberOfImages() = 0;
    virtual platform::Result<QImage> imageAtIndex(qsizetype index) = 0;
};
