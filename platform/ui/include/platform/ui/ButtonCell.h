#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"

#include <QRectF>
#include <QSizeF>

namespace platform {

class Button;

// The drawing of a button, in the button's own coordinates, through the
// current graphics context: the bezel of a bordered button (or the box of a
// check box and the circle of a radio button that has no image of its own),
// then the interior: the image and the title where the image position puts
// them. A button owns one cell; a subclass changes part of the drawing.
// Colours left to the desktop follow the application's palette.
class ButtonCell
{
public:
    // The box or circle of a check box or radio button without an image.
    static constexpr qreal kMarkSide = 14.0;
    // Between the image and the title.
    static constexpr qreal kImageTitleGap = 4.0;

    ButtonCell() = default;
    virtual ~ButtonCell();
    ButtonCell(const ButtonCell &) = delete;
    ButtonCell &operator=(const ButtonCell &) = delete;

    virtual void drawWithFrame(const QRectF &frame, Button &button);
    virtual void drawBezel(const QRectF &frame, Button &button);
    virtual void drawInterior(const QRectF &frame, Button &button);
    // Draws the image into the frame, dimmed while the button is disabled; a
    // check box or radio button without an image gets its box or circle.
    virtual void drawImage(const Image &image, const QRectF &frame, Button &button);
    // Draws the title centred vertically in the frame (in the disabled text
    // colour while the button is disabled); answers the rect it took.
    virtual QRectF drawTitle(const AttributedString &title, const QRectF &frame, Button &button);

    // The image and title that show now: the alternates where the button
    // shows them.
    static Image shownImage(const Button &button);
    static AttributedString shownTitle(const Button &button);
    // Where the interior puts them within the frame.
    QRectF imageRectForBounds(const QRectF &frame, const Button &button) const;
    QRectF titleRectForBounds(const QRectF &frame, const Button &button) const;
    virtual QSizeF cellSize(const Button &button) const;

protected:
    // Draws the title as it stands, centred vertically in the frame; the rect
    // it took.
    static QRectF drawPlainTitle(const AttributedString &title, const QRectF &frame);
    // The check box or radio mark of a button without an image.
    static bool drawsMark(const Button &button);
    static void drawMark(const QRectF &rect, const Button &button);
    // The size of the image part: the image's, or the mark's.
    static QSizeF imagePartSize(const Button &button);
    // Space between the bezel's edge and the interior.
    static qreal horizontalInset(const Button &button);
};

} // namespace platform
