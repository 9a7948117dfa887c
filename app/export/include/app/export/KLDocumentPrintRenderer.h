#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

class KLImageDocument;
class QPainter;
class QPrinter;
struct KLPrintInfo;

// Draws an image document onto a printer's pages: the pictures as images,
// kept lossless, and the annotations as the document draws them, in vectors
// at the printer's resolution, so that text stays text. Fitted, the canvas
// is scaled down into the page inside its margins (never up) and centred
// across; at its natural size (a canvas unit a point) it is cut into as many
// pages as it covers, across then down.
class KLDocumentPrintRenderer
{
public:
    struct Page
    {
        // The part of the canvas this page shows, in canvas units from its top-left.
        QRectF canvasPart;
        // Where that part lies on the page, in points from the printable area's top-left.
        QRectF onPage;
    };

    KLDocumentPrintRenderer() = delete;

    // The pages of a canvas of that size on a printable area of that size (points).
    static QList<Page> pages(const QSizeF &canvas, const QSizeF &printable, const KLPrintInfo &info);
    // Draws the document, one page after another; false when the printer could not be started.
    static bool print(const KLImageDocument &document, QPrinter &printer, const KLPrintInfo &info);
    // Draws the documents in order, each from a new page.
    static bool print(const QList<const KLImageDocument *> &documents, QPrinter &printer, const KLPrintInfo &info);

private:
    static void drawPage(const KLImageDocument &document, const Page &page, QPainter &painter, qreal deviceScale);
};
