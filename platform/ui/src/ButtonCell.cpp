/*
 * Measures and draws a button, asking it for type, state, title and image each time and keeping
 * none of them. Layout is worked out in y-up terms, where above means a larger y, and visual()
 * turns the result over for a flipped button. cellSize, imageRectForBounds and titleRectForBounds
 * share imagePartSize, shownTitle and horizontalInset, so a change to one of these moves size and
 * drawing together. A Switch or Radio without an image gets a drawn mark in the image's place.
 */
#include "platform/ui/ButtonCell.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/SystemColors.h"

namespace platform {

namespace {

bool isMarkType(Button::Type type)
{
    return type == Button::Type::Switch || type == Button::Type::Radio;
}

// A rect placed in y-up terms, in the button's own coordinates.
QRectF visual(const QRectF &rect, const QRectF &frame, bool flipped)
{
    if (!flipped || rect.isEmpty())
        return rect;
    // Mirrors the rect within the frame: with the frame at y 0 and 30 high, a rect at y 20 of
    // height 10 goes to 30 - 20 - 10 = 0. Applied twice it gives the rect back, which
    // titleRectForBounds relies on.
    return QRectF(rect.x(), 2 * frame.y() + frame.height() - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF centred(const QSizeF &size, const QRectF &frame)
{
    return { frame.x() + (frame.width() - size.width()) / 2, frame.y() + (frame.height() - size.height()) / 2 };
}

} // namespace

ButtonCell::~ButtonCell() = default;

Image ButtonCell::shownImage(const Button &button)
{
    if (button.showsAlternate() && !button.alternateImage().isNull())
        return button.alternateImage();
    return button.image();
}

AttributedString ButtonCell::shownTitle(const Button &button)
{
    // An empty alternate title falls back on the normal one. The text measured is the one now
    // shown, so the cell size can change with highlight or state.
    if (button.showsAlternate() && !button.attributedAlternateTitle().isEmpty())
        return button.attributedAlternateTitle();
    return button.attributedTitle();
}

bool ButtonCell::drawsMark(const Button &button)
{
    return isMarkType(button.buttonType()) && button.image().isNull();
}

QSizeF ButtonCell::imagePartSize(const Button &button)
{
    // The mark has its size whatever the image position, so it shows under NoImage too.
    if (drawsMark(button))
        return { kMarkSide, kMarkSide };
    if (button.imagePosition() == Button::ImagePosition::NoImage)
        return {};
    return shownImage(button).size();
}

qreal ButtonCell::horizontalInset(const Button &button)
{
    return button.isBordered() && !isMarkType(button.buttonType()) ? 10.0 : 2.0;
}

QRectF ButtonCell::imageRectForBounds(const QRectF &frame, const Button &button) const
{
    const QSizeF image = imagePartSize(button);
    if (image.isEmpty())
        return {};
    const Button::ImagePosition position
        = drawsMark(button) ? Button::ImagePosition::ImageLeft : button.imagePosition();
    const QSizeF title = TextLayout::size(shownTitle(button));
    const qreal inset = horizontalInset(button);
    // A bordered push button centres image and title together.
    const bool centresGroup = button.isBordered() && !isMarkType(button.buttonType());
    const qreal groupWidth = image.width() + (title.isEmpty() ? 0.0 : kImageTitleGap + title.width());
    const qreal groupHeight = image.height() + (title.isEmpty() ? 0.0 : kImageTitleGap + title.height());
    // Centred both ways to begin with; the switch below moves one axis only. A centred rect is its
    // own mirror image, so the early return needs no visual().
    QPointF origin = centred(image, frame);
    // Without a title the image stands alone, centred.
    if (title.isEmpty() && !drawsMark(button))
        return QRectF(origin, image);
    switch (position) {
    case Button::ImagePosition::ImageLeft:
        // In a frame 100 wide at x 0, a centred group 60 wide spans 20 to 80: an image 16 wide
        // starts at 20 here, and at 80 - 16 = 64 for ImageRight.
        origin.setX(centresGroup ? frame.x() + (frame.width() - groupWidth) / 2 : frame.x() + inset);
        break;
    case Button::ImagePosition::ImageRight:
        origin.setX(centresGroup ? frame.x() + (frame.width() + groupWidth) / 2 - image.width()
                                 : frame.x() + frame.width() - inset - image.width());
        break;
    case Button::ImagePosition::ImageBelow:
        // In y-up terms below is the group's low end: with a frame 50 high at y 0, a group 40 high
        // and an image 20 high, y is 5 here and 45 - 20 = 25 for ImageAbove.
        origin.setY(frame.y() + (frame.height() - groupHeight) / 2);
        break;
    case Button::ImagePosition::ImageAbove:
        origin.setY(frame.y() + (frame.height() + groupHeight) / 2 - image.height());
        break;
    default:
        break;
    }
    return visual(QRectF(origin, image), frame, button.isFlipped());
}

QRectF ButtonCell::titleRectForBounds(const QRectF &frame, const Button &button) const
{
    const qreal inset = horizontalInset(button);
    const QRectF full = frame.adjusted(inset, 0, -inset, 0);
    // Turned back to y-up, so that the image's top edge is y plus height in the cases below,
    // flipped or not.
    const QRectF image = visual(imageRectForBounds(frame, button), frame, button.isFlipped());
    if (image.isEmpty())
        return full;
    const Button::ImagePosition position
        = drawsMark(button) ? Button::ImagePosition::ImageLeft : button.imagePosition();
    const qreal titleHeight = TextLayout::size(shownTitle(button)).height();
    switch (position) {
    case Button::ImagePosition::ImageOnly:
        return {};
    case Button::ImagePosition::ImageLeft: {
        // The title gets what is left up to the inset. With the image ending at 18 and the inset
        // edge at 98, that is 80 less the gap. In a narrow frame it can fall below zero, and
        // drawPlainTitle then draws nothing.
        const qreal left = image.x() + image.width() + kImageTitleGap;
        return QRectF(left, frame.y(), full.x() + full.width() - left, frame.height());
    }
    case Button::ImagePosition::ImageRight:
        return QRectF(full.x(), frame.y(), image.x() - kImageTitleGap - full.x(), frame.height());
    case Button::ImagePosition::ImageBelow:
        return visual(QRectF(full.x(), image.y() + image.height() + kImageTitleGap, full.width(), titleHeight), frame,
                      button.isFlipped());
    case Button::ImagePosition::ImageAbove:
        return visual(QRectF(full.x(), image.y() - kImageTitleGap - titleHeight, full.width(), titleHeight), frame,
                      button.isFlipped());
    default:
        return full;
    }
}

QSizeF ButtonCell::cellSize(const Button &button) const
{
    const QSizeF title = TextLayout::size(shownTitle(button));
    const QSizeF image = imagePartSize(button);
    const bool vertical = button.imagePosition() == Button::ImagePosition::ImageBelow
        || button.imagePosition() == Button::ImagePosition::ImageAbove;
    const bool both = !title.isEmpty() && !image.isEmpty();
    const qreal gap = both ? kImageTitleGap : 0.0;
    QSizeF content = vertical
        ? QSizeF(std::max(title.width(), image.width()), title.height() + gap + image.height())
        : QSizeF(title.width() + gap + image.width(), std::max(title.height(), image.height()));
    const qreal inset = horizontalInset(button);
    // Rounded up, so that a fraction of a text's width is not lost. Content of 52.3 by 12 gives 73
    // by 22 with a border, its height of 20 being raised to the minimum, and 57 by 16 without one.
    if (button.isBordered() && !isMarkType(button.buttonType()))
        return { std::ceil(content.width() + 2 * inset), std::max(22.0, std::ceil(content.height() + 8)) };
    return { std::ceil(content.width() + 2 * inset), std::ceil(content.height() + 4) };
}

void ButtonCell::drawWithFrame(const QRectF &frame, Button &button)
{
    drawBezel(frame, button);
    drawInterior(frame, button);
}

void ButtonCell::drawBezel(const QRectF &frame, Button &button)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !button.isBordered() || isMarkType(button.buttonType()))
        return;
    // The inset leaves room in the frame for the outer half of the line, which is centred on the
    // path.
    BezierPath bezel = BezierPath::withRoundedRect(frame.adjusted(1, 1, -1, -1), 4, 4);
    QColor face = SystemColors::controlColor();
    // A press darkens a light face and lightens a dark one, so it shows on both. The on state does
    // the same, except for the three momentary types.
    if (button.isHighlighted() || (button.state() == Button::kOnState && button.buttonType() != Button::Type::MomentaryPushIn && button.buttonType() != Button::Type::MomentaryLight && button.buttonType() != Button::Type::MomentaryChange))
        face = SystemColors::isDark(QPalette(face)) ? face.lighter(130) : face.darker(115);
    // Saved and restored so that the alpha and colours set here do not reach what is drawn next.
    context->saveGraphicsState();
    if (!button.isEnabled())
        context->setAlpha(0.5);
    context->setFillColor(face);
    context->fillPath(bezel);
    bezel.setLineWidth(1.0);
    context->setStrokeColor(SystemColors::separatorColor());
    context->strokePath(bezel);
    context->restoreGraphicsState();
}

void ButtonCell::drawMark(const QRectF &rect, const Button &button)
{
    GraphicsContext *context = GraphicsContext::current();
    const bool radio = button.buttonType() == Button::Type::Radio;
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    BezierPath outline = radio ? BezierPath::withOvalInRect(box) : BezierPath::withRoundedRect(box, 3, 3);
    // Any state but off fills the mark; then a radio gets its dot, a switch that is on its check,
    // and a switch in another state a dash.
    const bool on = button.state() != Button::kOffState;
    context->saveGraphicsState();
    if (!button.isEnabled())
        context->setAlpha(0.5);
    context->setFillColor(on ? SystemColors::highlightColor() : SystemColors::controlBackgroundColor());
    context->fillPath(outline);
    outline.setLineWidth(1.0);
    context->setStrokeColor(on ? SystemColors::highlightColor() : SystemColors::systemGrayColor());
    context->strokePath(outline);
    if (on) {
        context->setFillColor(Qt::white);
        context->setStrokeColor(Qt::white);
        if (radio) {
            context->fillPath(BezierPath::withOvalInRect(QRectF(rect.center() - QPointF(3, 3), QSizeF(6, 6))));
        } else if (button.state() == Button::kOnState) {
            // Drawn y-up from the rect's bottom edge.
            const qreal bottom = button.isFlipped() ? rect.y() + rect.height() : rect.y();
            // In a flipped rect at y 0 of height 14 the check runs through y 7, 10 and 4;
            // unflipped it runs through 7, 4 and 10, the same shape on screen. The offsets are
            // fixed and do not follow a change of kMarkSide.
            const qreal up = button.isFlipped() ? -1.0 : 1.0;
            BezierPath check;
            check.moveTo(QPointF(rect.x() + 3.5, bottom + up * 7));
            check.lineTo(QPointF(rect.x() + 6, bottom + up * 4));
            check.lineTo(QPointF(rect.x() + 10.5, bottom + up * 10));
            check.setLineWidth(2.0);
            context->strokePath(check);
        } else {
            context->fillRect(QRectF(rect.x() + 3.5, rect.y() + 6, 7, 2));
        }
    }
    context->restoreGraphicsState();
}

void ButtonCell::drawInterior(const QRectF &frame, Button &button)
{
    const QRectF imageRect = imageRectForBounds(frame, button);
    // For a mark the image passed on is null, as showsAlternate() is false for Switch and Radio,
    // and drawImage then calls drawMark.
    if (!imageRect.isEmpty())
        drawImage(shownImage(button), imageRect, button);
    const AttributedString title = shownTitle(button);
    if (!title.isEmpty() && button.imagePosition() != Button::ImagePosition::ImageOnly)
        drawTitle(title, titleRectForBounds(frame, button), button);
}

void ButtonCell::drawImage(const Image &image, const QRectF &frame, Button &button)
{
    if (image.isNull() && drawsMark(button)) {
        drawMark(frame, button);
        return;
    }
    image.drawInRect(frame, button.isEnabled() ? 1.0 : 0.5);
}

QRectF ButtonCell::drawTitle(const AttributedString &title, const QRectF &frame, Button &button)
{
    // The disabled colour goes on a copy, so the button's own title keeps its colours for when it
    // is enabled again.
    AttributedString shown = title;
    if (!button.isEnabled()) {
        TextAttributes disabled;
        disabled.foregroundColor = SystemColors::disabledControlTextColor();
        shown.addAttributes(disabled);
    }
    return drawPlainTitle(shown, frame);
}

QRectF ButtonCell::drawPlainTitle(const AttributedString &title, const QRectF &frame)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || title.isEmpty() || frame.isEmpty())
        return {};
    // Text taller than the frame is held to the frame's height; shorter text is centred, so 16
    // high in a frame 30 high at y 0 starts at 7.
    const qreal height = std::min(TextLayout::sizeForWidth(title, frame.width()).height(), frame.height());
    const QRectF rect(frame.x(), frame.y() + (frame.height() - height) / 2, frame.width(), height);
    context->drawAttributedString(title, rect);
    return rect;
}

} // namespace platform
