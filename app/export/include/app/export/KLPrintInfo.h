#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QString>

class QPrinter;

// The print settings of the process, kept from one print to the next: the
// printer and paper last chosen, and how a canvas meets the paper.
struct KLPrintInfo
{
    // 1 fits the canvas into the page (the default), 0 paginates it at its
    // natural size over as many sheets as it takes.
    enum Pagination : int { kAutoPagination = 0,
                            kFitPagination = 1 };

    QString printerName;
    QPageLayout pageLayout;
    int horizontalPagination = kFitPagination;
    int verticalPagination = kFitPagination;
    bool horizontallyCentered = true;

    // Every print starts so: 10-point margins, portrait, fitted, centred.
    void applyPrintSettings();
    // The printer takes the settings (and the resolution); and gives back what its dialog chose.
    void configure(QPrinter &printer) const;
    void takeChoicesOf(const QPrinter &printer);

    static constexpr qreal kMargin = 10.0;
    // What the document draws as pixels on a page (shadows, blurs) is drawn
    // at this resolution; pictures keep their own, lines and text are vectors.
    static constexpr int kPrintResolution = 300;
};
