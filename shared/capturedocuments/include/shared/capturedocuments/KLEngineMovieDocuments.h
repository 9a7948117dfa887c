#pragma once

#include "shared/movie/KLMovieDocuments.h"

// What the movie model asks of the documents, answered from the document
// engine's active document and the serialisation service's load states. The
// engine installs one for as long as it lives.
class KLEngineMovieDocuments : public KLMovieDocuments
{
public:
    const void *activeDocument() const override;
    QSizeF activeDocumentCanvasSize() const override;
    bool isActiveDocumentLoaded() const override;
    void markActiveDocumentChanged() override;
};
