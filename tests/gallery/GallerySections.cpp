/*
 * Lists the gallery's sections and gives them their common surface. The list pairs each title with
 * a builder function, so no widget exists until the window calls make() on an entry. The builders
 * fill a GalleryCanvas through place() and caption(), in points from its top-left corner.
 */
#include "GallerySection.h"

#include "platform/ui/Label.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>

QList<GallerySection> gallerySections()
{
    return {
        { QStringLiteral("Push buttons, check boxes and radio buttons"), makeButtonSection },
        { QStringLiteral("Stroke buttons"), makeStrokeButtonSection },
        { QStringLiteral("Hover buttons"), makeHoverButtonSection },
        { QStringLiteral("Gradient, image and colour buttons"), makeGradientImageColourSection },
        { QStringLiteral("Drawn buttons and cells"), makeDrawnButtonSection },
        { QStringLiteral("Check boxes, radio cells and small buttons"), makeCheckBoxSection },
        { QStringLiteral("Lines, separators and stripes"), makeLineSection },
        { QStringLiteral("Backgrounds"), makeBackgroundSection },
        { QStringLiteral("Text fields"), makeTextSection },
        { QStringLiteral("Windows, panels and the surface"), makeWindowSection },
        { QStringLiteral("Alerts"), makeAlertSection },
        { QStringLiteral("Permission guidance"), makePermissionSection },
        { QStringLiteral("Pages and stacks"), makePagesSection },
        { QStringLiteral("Custom menu"), makeMenuSection },
        { QStringLiteral("Scrollers"), makeScrollerSection },
        { QStringLiteral("Sliders"), makeSliderSection },
        { QStringLiteral("Styled text fields and the time picker"), makeFieldSection },
        { QStringLiteral("Tables and tabs"), makeTableSection },
        { QStringLiteral("Pop-ups and steppers"), makePopUpSection },
        { QStringLiteral("Progress and count-down"), makeProgressSection },
    };
}

// The minimum size matters beyond the layout: GalleryWindow reads the minimum width to decide
// whether a section needs both columns.
GalleryCanvas::GalleryCanvas(const QSize &size)
{
    setMinimumSize(size);
    resize(size);
}

void GalleryCanvas::caption(const QString &text, const QPointF &at)
{
    auto *label = new platform::Label;
    QFont small = QApplication::font();
    small.setPointSizeF(9);
    label->setFont(small);
    label->setTextColor(platform::SystemColors::secondaryLabelColor());
    label->setStringValue(text);
    // The box is 540 × 28 points whatever the text, so a caption at x = 10 ends at 550, inside a
    // canvas 560 wide.
    place(label, QRectF(at, QSizeF(540, 28)));
}
