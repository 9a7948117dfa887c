/*
 * Carries the print choices to a QPrinter and back: defaults first, then configure() before
 * printing, and takeChoicesOf() to keep what was chosen on the printer.
 */
#include "app/export/KLPrintInfo.h"

#include <QPageSize>
#include <QPrinter>

void KLPrintInfo::applyPrintSettings()
{
    horizontalPagination = kFitPagination;
    verticalPagination = kFitPagination;
    horizontallyCentered = true;
    // A valid layout keeps its paper size, otherwise A4 is taken; the orientation goes back to
    // portrait either way.
    const QPageSize size = pageLayout.isValid() ? pageLayout.pageSize() : QPageSize(QPageSize::A4);
    pageLayout = QPageLayout(size, QPageLayout::Portrait, QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}

void KLPrintInfo::configure(QPrinter &printer) const
{
    printer.setResolution(kPrintResolution);
    // Without a name the printer keeps the one it has.
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    if (pageLayout.isValid())
        printer.setPageLayout(pageLayout);
}

void KLPrintInfo::takeChoicesOf(const QPrinter &printer)
{
    // Output to a file leaves the stored printer name as it was.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        printerName = printer.printerName();
    // The paper and orientation chosen; the margins stay the program's.
    pageLayout = QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(),
                             QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}
