#pragma once

#include <QSizeF>

// What the movie model asks of the capture documents and their engine: the
// active document, as notifications name it, its canvas, whether it is
// loaded, and marking it changed. The documents implement it and install it
// with setShared() while their engine lives; without one (the helper, which
// has no editor) the model asks nothing and posts nothing for a document.
class KLMovieDocuments
{
public:
    virtual ~KLMovieDocuments() = default;

    static KLMovieDocuments *shared();
    // nullptr removes it. The caller keeps ownership.
    static void setShared(KLMovieDocuments *documents);

    // The engine's active document as the documents' notifications name it
    // (its KLDocument pointer); null without one.
    virtual const void *activeDocument() const = 0;
    // The size of the active movie document's canvas; empty without one.
    virtual QSizeF activeDocumentCanvasSize() const = 0;
    // Whether the active document is loaded.
    virtual bool isActiveDocumentLoaded() const = 0;
    // The active document's next save writes it whole.
    virtual void markActiveDocumentChanged() = 0;
};
