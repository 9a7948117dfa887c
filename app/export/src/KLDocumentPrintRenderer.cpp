/*
 * Turns documents into printed pages in two steps. First a canvas is split into pairs of
 * rectangles, a part of the canvas and its place on the paper in points; then each pair is drawn
 * by mapping the one onto the other. Documents printed together share one painter and so one print
 * job, in which every document starts on a new page.
 */
#include "app/export/KLDocumentPrintRenderer.h"

#include "app/export/KLPrintInfo.h"

#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/GraphicsContext.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr qreal kPointsPerInch = 72.0;
} // namespace

QList<KLDocumentPrintRenderer::Page> KLDocumentPrintRenderer::pages(const QSizeF &canvas, const QSizeF &printable,
                                                                    const KLPrintInfo &info)
{
    // No pages is the answer for an empty canvas or paper, which also keeps the divisions below
    // from dividing by zero.
    if (canvas.isEmpty() || printable.isEmpty())
        return {};
    // Natural pagination on one axis is enough to tile in both directions; the fit needs both axes
    // set to something else.
    const bool natural = info.horizontalPagination == KLPrintInfo::kAutoPagination
        || info.verticalPagination == KLPrintInfo::kAutoPagination;
    if (!natural) {
        // The 1.0 keeps a small canvas from being enlarged. A canvas of 1000 x 500 on paper of 500
        // x 700 gets min(1, 0.5, 1.4) = 0.5 and is shown as 500 x 250.
        const qreal scale = std::min({ 1.0, printable.width() / canvas.width(), printable.height() / canvas.height() });
        const QSizeF shown = canvas * scale;
        const qreal x = info.horizontallyCentered ? (printable.width() - shown.width()) / 2 : 0.0;
        return { { QRectF(QPointF(0, 0), canvas), QRectF(QPointF(x, 0), shown) } };
    }
    // Rounded up so that the remainder gets a sheet too: a canvas 1100 wide on paper 500 wide
    // takes 3 columns, the last showing 100.
    const int columns = int(std::ceil(canvas.width() / printable.width()));
    const int rows = int(std::ceil(canvas.height() / printable.height()));
    // Only a single column is centred; several must begin at the left edge so that neighbouring
    // sheets can be joined.
    const qreal x = info.horizontallyCentered && columns == 1 ? (printable.width() - canvas.width()) / 2 : 0.0;
    QList<Page> tiles;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF part = QRectF(column * printable.width(), row * printable.height(), printable.width(), printable.height())
                                    .intersected(QRectF(QPointF(0, 0), canvas));
            tiles.append({ part, QRectF(QPointF(x, 0), part.size()) });
        }
    }
    return tiles;
}

bool KLDocumentPrintRenderer::print(const KLImageDocument &document, QPrinter &printer, const KLPrintInfo &info)
{
    return print(QList<const KLImageDocument *> { &document }, printer, info);
}

bool KLDocumentPrintRenderer::print(const QList<const KLImageDocument *> &documents, QPrinter &printer,
                                    const KLPrintInfo &info)
{
    const QSizeF printable = printer.pageLayout().paintRect(QPageLayout::Point).size();
    QPainter painter;
    bool firstPage = true;
    for (const KLImageDocument *document : documents) {
        const QRectF canvas = document->getCanvasRect();
        const QList<Page> tiles = pages(canvas.size(), printable, info);
        // The painter begins with the first document that has pages. A document without pages ends
        // the job with false, even after others were drawn.
        if (tiles.isEmpty() || (!painter.isActive() && !painter.begin(&printer)))
            return false;
        for (const Page &page : tiles) {
            // True only the first time: begin() has already opened a page, and a new one here
            // would leave a blank sheet in front.
            if (!std::exchange(firstPage, false))
                printer.newPage();
            drawPage(*document, page, painter, printer.resolution() / kPointsPerInch);
        }
    }
    // An empty list never started the painter, so it counts as a failure.
    return painter.isActive() && painter.end();
}

void KLDocumentPrintRenderer::drawPage(const KLImageDocument &document, const Page &page, QPainter &painter,
                                       qreal deviceScale)
{
    const QRectF canvas = document.getCanvasRect();
    // The widths are enough, since pages() gives both rectangles the same proportions.
    const qreal scale = page.onPage.width() / page.canvasPart.width();
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(deviceScale, deviceScale);
    // Set while the painter still counts in page points, so that the canvas beyond this part stays
    // off the sheet.
    painter.setClipRect(page.onPage);
    // The canvas's top-left at the part's place, in canvas units from there on.
    painter.translate(page.onPage.topLeft());
    painter.scale(scale, scale);
    painter.translate(-page.canvasPart.topLeft());
    platform::GraphicsContext context(painter, canvas.size());
    const platform::GraphicsContext::Scope current(context);
    // The parts count from the canvas's corner, but the canvas rectangle itself may start
    // elsewhere.
    context.translate(-canvas.x(), -canvas.y());
    document.drawImage(canvas, KLImageDocument::kOutputDrawing);
    painter.restore();
}
