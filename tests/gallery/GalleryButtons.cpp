// The sections of buttons: the desktop's own, stroke, hover, gradient, image
// and colour, drawn buttons and cells, check boxes and small buttons.

#include "GallerySection.h"

#include "app/ui/KLButton.h"
#include "app/ui/KLButtonCell.h"
#include "app/ui/KLCheckBox.h"
#include "app/ui/KLColorButton.h"
#include "app/ui/KLColorView.h"
#include "app/ui/KLContinousButton.h"
#include "app/ui/KLCustomButtonCell.h"
#include "app/ui/KLCustomPreferenceButton.h"
#include "app/ui/KLDrawCustomButtonCell.h"
#include "app/ui/KLGradientButton.h"
#include "app/ui/KLHoverButton.h"
#include "app/ui/KLHoverImageButton.h"
#include "app/ui/KLImageHoverButton.h"
#include "app/ui/KLMultiStateButton.h"
#include "app/ui/KLPopOverClose.h"
#include "app/ui/KLShadowButton.h"
#include "app/ui/KLSmallStrokeButton.h"
#include "app/ui/KLTextButton.h"
#include "app/ui/KLUnderlinedButton.h"
#include "shared/ui/KLCustomButton.h"
#include "shared/ui/KLCustomCameraCheckBoxCell.h"
#include "shared/ui/KLCustomCheckBoxCell.h"
#include "shared/ui/KLCustomRadioButtonCell.h"
#include "shared/ui/KLCustomisedButtonCell.h"
#include "shared/ui/KLCustomizedButton.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/KLImageButton.h"
#include "shared/ui/KLImageStrokeButton.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLSimpleHoverButton.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/ui/KLStrokeButton.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/FontNames.h"
#include "platform/ui/SystemColors.h"

#include <QPainter>

namespace {

// Builds the gallery's rows of buttons, one function for each family, and returns each row as a
// canvas for the page. A row puts its widgets at fixed places, sets each to the state it is to
// show, such as on, disabled or filled, and ends with a caption naming them. The small helpers
// here supply the pictures, round swatches and styled titles that the rows share. The widgets have
// no actions connected: they are there to be looked at.
platform::Image picture(const QString &name)
{
    return KLInterfaceImages::imageNamed(name);
}

// A round swatch of a colour, for the image buttons.
platform::Image disc(const QColor &color, int side)
{
    // Twice the side in pixels with a ratio of 2, so the painter works in points: side 14 gives 28
    // by 28 pixels and a circle 14 points wide. The ratio must be set before the painter starts.
    QImage image(side * 2, side * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels; without this the corners round the disc would show
    // them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline would be centred on the circle's edge and partly cut off by the image's border.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, side, side));
    return platform::Image(image);
}

// The text brings its own font, colour and centring, so callers choose the title's colour apart
// from the button's stroke and fill. The size is 13 unless given.
platform::AttributedString title(const QString &text, const QColor &color, qreal size = 13)
{
    platform::TextAttributes attributes;
    attributes.font = platform::fontWithName(QStringLiteral("DejaVu Sans"), size);
    attributes.foregroundColor = color;
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Center;
    attributes.paragraphStyle = style;
    return platform::AttributedString(text, attributes);
}

} // namespace

QWidget *makeButtonSection()
{
    auto *canvas = new GalleryCanvas({ 560, 70 });
    // Rectangles are x, y, width, height. This one ends at 120 and the next starts at 130, a gap
    // of 10; a wider button means moving those to its right.
    auto *push = canvas->place(new platform::Button, { 10, 10, 110, 26 });
    push->setTitle(QStringLiteral("Push button"));
    auto *disabled = canvas->place(new platform::Button, { 130, 10, 110, 26 });
    disabled->setTitle(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto *toggle = canvas->place(new platform::Button, { 250, 10, 80, 26 });
    toggle->setButtonType(platform::Button::Type::PushOnPushOff);
    toggle->setTitle(QStringLiteral("Toggle"));
    // Set on from the start, since a still page would otherwise show the toggle just like a push
    // button.
    toggle->setState(platform::Button::kOnState);
    auto *check = canvas->place(new platform::Button, { 340, 12, 100, 22 });
    check->setButtonType(platform::Button::Type::Switch);
    check->setTitle(QStringLiteral("Check box"));
    check->setAlignment(platform::TextAlignment::Left);
    check->setState(platform::Button::kOnState);
    auto *radio = canvas->place(new platform::Button, { 450, 12, 100, 22 });
    radio->setButtonType(platform::Button::Type::Radio);
    radio->setTitle(QStringLiteral("Radio"));
    radio->setAlignment(platform::TextAlignment::Left);
    radio->setState(platform::Button::kOnState);
    canvas->caption(QStringLiteral("bordered, toggle on, switch and radio on"), { 10, 44 });
    return canvas;
}

// The upper row compares outline, fill, bordered fill and disabled forms of one class at one size.
// The lower row holds its relatives, partly on a dark plate.
QWidget *makeStrokeButtonSection()
{
    auto *canvas = new GalleryCanvas({ 560, 120 });
    // The constructor's rectangle gives the size at the origin, the second one the place on the
    // canvas; the two sizes are kept equal throughout.
    auto *outline = canvas->place(new KLStrokeButton(QRectF(0, 0, 120, 32)), { 10, 10, 120, 32 });
    outline->setStrokeColor(platform::SystemColors::systemBlueColor());
    outline->setAttributedTitle(title(QStringLiteral("Outline"), platform::SystemColors::systemBlueColor()));
    auto *fill = canvas->place(new KLStrokeButton(QRectF(0, 0, 120, 32)), { 140, 10, 120, 32 });
    fill->setUseFillButton(true);
    fill->setFillColor(QColor(60, 60, 65));
    fill->setHoverColor(QColor(0, 108, 216));
    // Half the height of 32, which makes the ends full half circles.
    fill->setButtonRadius(16);
    fill->setAttributedTitle(title(QStringLiteral("Fill"), Qt::white));
    auto *bordered = canvas->place(new KLStrokeButton(QRectF(0, 0, 120, 32)), { 270, 10, 120, 32 });
    bordered->setUseFillButton(true);
    // Set together with the fill flag: this button has both a stroke colour and a fill colour to
    // show, where the one before has a fill only.
    bordered->setUseBorderedFillButton(true);
    bordered->setStrokeColor(QColor(133, 150, 179));
    bordered->setFillColor(QColor(40, 44, 52));
    bordered->setAttributedTitle(title(QStringLiteral("Bordered fill"), Qt::white));
    auto *off = canvas->place(new KLStrokeButton(QRectF(0, 0, 120, 32)), { 400, 10, 120, 32 });
    off->setStrokeColor(QColor(54, 118, 219));
    // Title and outline get the same colour by hand, as the title carries its own and does not
    // follow setStrokeColor().
    off->setAttributedTitle(title(QStringLiteral("Disabled"), QColor(54, 118, 219)));
    off->setEnabled(false);

    auto *image = canvas->place(new KLImageStrokeButton(QRectF(0, 0, 150, 36)), { 10, 60, 150, 36 });
    image->setStrokeColor(QColor(133, 150, 179));
    image->setButtonImage(picture(QStringLiteral("image_camera")));
    image->setAttributedTitle(title(QStringLiteral("Camera"), QColor(133, 150, 179)));
    // The small, customised and effect buttons are drawn for the dark panels.
    auto *plate = canvas->place(new KLColorView, { 165, 58, 390, 38 });
    plate->setFillColor(QColor(0x2b, 0x2b, 0x2b));
    auto *small = canvas->place(new KLSmallStrokeButton(QRectF(0, 0, 100, 26)), { 170, 64, 100, 26 });
    small->setCornerRadius(4);
    small->setTitle(QStringLiteral("Small"));
    auto *smallFill = canvas->place(new KLSmallStrokeButton(QRectF(0, 0, 100, 26)), { 280, 64, 100, 26 });
    smallFill->setCornerRadius(4);
    smallFill->setIsFillType(true);
    smallFill->setTitle(QStringLiteral("Fill type"));
    auto *customised = canvas->place(new KLCustomizedButton(QRectF(0, 0, 80, 26)), { 390, 64, 80, 26 });
    // Half of the height of 26, for round ends; its neighbours use 4.
    customised->setCornerRadius(13);
    customised->setTitle(QStringLiteral("Custom"));
    auto *effect = canvas->place(new KLVisualEffectButton(QRectF(0, 0, 70, 26)), { 480, 64, 70, 26 });
    effect->setCornerRadius(4);
    effect->setTitle(QStringLiteral("Effect"));
    canvas->caption(QStringLiteral("image stroke, small, fill type, customised"), { 10, 100 });
    return canvas;
}

// The heights differ, but the row shares a centre line at y 25: 10 + 30/2, 9 + 32/2, 16 + 18/2 and
// 17 + 16/2. A button of another height needs its y worked out the same way.
QWidget *makeHoverButtonSection()
{
    auto *canvas = new GalleryCanvas({ 560, 70 });
    auto *hover = canvas->place(new KLHoverButton(QRectF(0, 0, 110, 30)), { 10, 10, 110, 30 });
    hover->setTitle(QStringLiteral("Hover button"));
    hover->setFontColorWithTitleColor(platform::SystemColors::systemBlueColor(), QColor(0, 160, 230),
                                      platform::fontWithName(QStringLiteral("DejaVu Sans"), 14));
    auto *imageHover = canvas->place(new KLImageHoverButton(QRectF(0, 0, 32, 32)), { 130, 9, 32, 32 });
    imageHover->setImage(picture(QStringLiteral("image_microphone")));
    auto *text = canvas->place(new KLTextButton(QRectF(0, 0, 120, 30)), { 170, 10, 120, 30 });
    text->setAttributedTitle(title(QStringLiteral("Text button"), platform::SystemColors::secondaryLabelColor(), 15));
    // The same words and size as the normal title, so that the two states differ in colour alone
    // and the text does not shift.
    text->setAttributedAlternateTitle(title(QStringLiteral("Text button"), QColor(53, 158, 184), 15));
    // The normal picture goes in through the constructor, the hover picture by its setter below.
    auto *simple = canvas->place(new KLSimpleHoverButton(QRectF(0, 0, 18, 18), picture(QStringLiteral("Select_bt_normal"))),
                                 { 300, 16, 18, 18 });
    simple->setBordered(false);
    simple->setHoverImage(picture(QStringLiteral("Select_bt_active")));
    auto *imageButton = canvas->place(new KLHoverImageButton(QRectF(0, 0, 18, 18)), { 330, 16, 18, 18 });
    // Three different pictures for one button; the caption's "image swap" refers to these.
    imageButton->setImage(picture(QStringLiteral("Select_bt_press")));
    imageButton->setNormalImage(picture(QStringLiteral("Select_bt_normal")));
    imageButton->setHoverImage(picture(QStringLiteral("Select_bt_active")));
    canvas->place(new KLPopOverClose(QRectF(0, 0, 16, 16)), { 360, 17, 16, 16 });
    canvas->caption(QStringLiteral("hover, image hover, text, simple, image swap, close"), { 10, 48 });
    return canvas;
}

QWidget *makeGradientImageColourSection()
{
    auto *canvas = new GalleryCanvas({ 560, 70 });
    auto *gradient = canvas->place(new KLGradientButton(QRectF(0, 0, 120, 32)), { 10, 10, 120, 32 });
    gradient->setAttributedTitle(title(QStringLiteral("Gradient"), Qt::white));
    auto *dual = canvas->place(new KLDualColorButton(QRectF(0, 0, 100, 32)), { 140, 10, 100, 32 });
    dual->setAttributedTitle(title(QStringLiteral("Dual"), Qt::white));
    auto *image = canvas->place(new KLImageButton(QRectF(0, 0, 120, 32)), { 250, 10, 120, 32 });
    image->setImage(disc(Qt::white, 14));
    platform::AttributedString imageTitle = title(QStringLiteral("Image"), Qt::white);
    platform::TextAttributes left;
    // title() centres its text. This replaces the paragraph style with a left-aligned one before
    // the string is given to the button, and leaves font and colour to the attributes already
    // there.
    left.paragraphStyle = platform::ParagraphStyle { platform::TextAlignment::Left };
    imageTitle.addAttributes(left);
    image->setAttributedTitle(imageTitle);
    auto *underlined = canvas->place(new KLUnderlinedButton(QRectF(0, 0, 70, 22)), { 380, 15, 70, 22 });
    underlined->setTitle(QStringLiteral("here"));
    auto *round = canvas->place(new KLColorButton(QRectF(0, 0, 22, 22)), { 460, 15, 22, 22 });
    // The one difference in shape between the two swatches: the next keeps the default form.
    round->setIsRounded(true);
    round->setColor(QColor(230, 60, 70));
    auto *square = canvas->place(new KLColorButton(QRectF(0, 0, 22, 22)), { 490, 15, 22, 22 });
    square->setColor(QColor(250, 190, 30));
    auto *shadow = canvas->place(new KLShadowButton(QRectF(0, 0, 22, 22)), { 520, 15, 22, 22 });
    shadow->setShadowState(true);
    canvas->caption(QStringLiteral("gradient, dual, image, underlined, colour swatches, shadow on"), { 10, 48 });
    return canvas;
}

// Sets buttons that draw themselves beside plain buttons that get their look from a cell. A cell
// is handed over by std::move, so it must be set up first: afterwards the local pointer is empty.
QWidget *makeDrawnButtonSection()
{
    auto *canvas = new GalleryCanvas({ 560, 120 });
    auto *drawn = canvas->place(new KLDrawCustomButton(QRectF(0, 0, 110, 30)), { 10, 10, 110, 30 });
    drawn->setBgColor(platform::SystemColors::highlightColor());
    drawn->setTitle(QStringLiteral("Drawn"));
    auto drawnColours = std::make_unique<KLDrawCustomButtonCell>();
    // The text colour belongs to the cell, the background to the button, so white on the highlight
    // colour takes both objects.
    drawnColours->setEnabledStateTextColor(Qt::white);
    drawn->setCell(std::move(drawnColours));
    auto *bordered = canvas->place(new KLDrawCustomButton(QRectF(0, 0, 110, 30)), { 130, 10, 110, 30 });
    bordered->setBgColor(QColor(40, 44, 52));
    bordered->setShowBorder(true);
    bordered->setStrokeWidth(2);
    bordered->setBorderColor(QColor(133, 150, 179));
    bordered->setTitle(QStringLiteral("With border"));
    auto cellColours = std::make_unique<KLDrawCustomButtonCell>();
    cellColours->setEnabledStateTextColor(Qt::white);
    // White at an alpha of 90 of 255, about a third. The button here is enabled, so this colour is
    // not on view.
    cellColours->setDisabledStateTextColor(QColor(255, 255, 255, 90));
    bordered->setCell(std::move(cellColours));
    auto *custom = canvas->place(new KLCustomButton(QRectF(0, 0, 110, 30)), { 250, 10, 110, 30 });
    custom->setBgColor(QColor(127, 11, 43));
    custom->setStrokeColor(QColor(250, 120, 140));
    custom->setStrokeWidth(2);
    custom->setCornerRadius(8);
    custom->setAttributedTitle(title(QStringLiteral("Custom"), Qt::white));
    auto *faded = canvas->place(new KLCustomButton(QRectF(0, 0, 110, 30)), { 370, 10, 110, 30 });
    faded->setBgColor(QColor(127, 11, 43));
    faded->setCornerRadius(8);
    faded->setTitle(QStringLiteral("Disabled"));
    // Combines the replaced cell with the disabled state, where the button before it shows the
    // enabled one.
    faded->setCell(std::make_unique<KLCustomButtonCell>());
    faded->setEnabled(false);

    auto *popUp = canvas->place(new platform::Button, { 10, 60, 160, 26 });
    // A long title for 160 points of width, which shows how the cell deals with text that is short
    // of room.
    popUp->setTitle(QStringLiteral("Portable Network Graphics (PNG)"));
    popUp->setCell(std::make_unique<KLCustomisedButtonCell>());
    // A picture grid's cells sit on their matrix, dark in either palette:
    // their captions are white.
    auto *matrix = canvas->place(new QWidget, { 186, 46, 78, 72 });
    // A plain child QWidget paints no background of its own; without this the palette colour set
    // below would not be seen.
    matrix->setAutoFillBackground(true);
    // Works on a copy and changes the window colour alone, so the other roles stay as inherited.
    QPalette matrixColours = matrix->palette();
    matrixColours.setColor(QPalette::Window, KLValue::matrixBackgroundColor());
    matrix->setPalette(matrixColours);
    auto *grid = canvas->place(new platform::Button, { 190, 50, 70, 64 });
    grid->setBordered(false);
    grid->setTitle(QStringLiteral("Capture"));
    auto gridCell = std::make_unique<KLButtonCell>();
    gridCell->setCIImage(picture(QStringLiteral("image_screen_recording")).bitmap(1));
    grid->setCell(std::move(gridCell));
    // On is the selected look the caption speaks of; it is set once the cell is in place.
    grid->setState(platform::Button::kOnState);
    canvas->caption(QStringLiteral("pop-up title cell, picture grid cell (selected)"), { 270, 80 });
    return canvas;
}

QWidget *makeCheckBoxSection()
{
    auto *canvas = new GalleryCanvas({ 560, 100 });
    auto *off = canvas->place(new KLCheckBox(QRectF(0, 0, 110, 20)), { 10, 12, 110, 20 });
    off->setTitle(QStringLiteral("Off"));
    auto *on = canvas->place(new KLCheckBox(QRectF(0, 0, 110, 20)), { 70, 12, 110, 20 });
    on->setTitle(QStringLiteral("On"));
    on->setState(1);
    auto *disabled = canvas->place(new KLCheckBox(QRectF(0, 0, 110, 20)), { 130, 12, 110, 20 });
    disabled->setTitle(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    // Each pair is a position and a state: off at 230, on at 280, directly next to each other at
    // 50 points wide.
    for (const auto &[x, state] : { std::pair(230, 0), std::pair(280, 1) }) {
        // The cast is needed because braces do not allow an int variable to narrow to a
        // floating-point coordinate.
        auto *cell = canvas->place(new platform::Button, { qreal(x), 12, 50, 20 });
        cell->setButtonType(platform::Button::Type::Switch);
        // The cell goes in first, so the title and state that follow are set with the picture cell
        // already in use.
        cell->setCell(std::make_unique<KLCustomCheckBoxCell>());
        cell->setTitle(state ? QStringLiteral("On") : QStringLiteral("Off"));
        cell->setState(state);
    }
    auto *radio = canvas->place(new platform::Button, { 330, 12, 80, 20 });
    radio->setButtonType(platform::Button::Type::Radio);
    radio->setTitle(QStringLiteral("Radio"));
    radio->setAlignment(platform::TextAlignment::Left);
    radio->setCell(std::make_unique<KLCustomRadioButtonCell>());
    auto *repeating = canvas->place(new KLContinousButton(QRectF(0, 0, 30, 26)), { 410, 9, 30, 26 });
    repeating->setTitle(QStringLiteral("+"));
    auto *states = canvas->place(new KLMultiStateButton, { 448, 9, 46, 26 });
    states->setTitle(QStringLiteral("1/3"));
    // Three states to match the "1/3" in the title, which is fixed text here.
    states->setNumberOfStates(3);
    auto *shaped = canvas->place(new KLButton, { 502, 8, 28, 28 });
    shaped->setBordered(false);
    // The disc is as wide as the button, 28 points, so it touches all four edges and the button
    // appears round.
    shaped->setImage(disc(QColor(54, 118, 219), 28));
    auto *preference = canvas->place(new KLCustomPreferenceButton, { 532, 9, 26, 26 });
    preference->setTitle(QStringLiteral("?"));
    // The same box twice, enabled at 10 and disabled at 150, with 10 points between them at 130
    // wide.
    for (const auto &[x, enabled] : { std::pair(10, true), std::pair(150, false) }) {
        auto *camera = canvas->place(new platform::Button, { qreal(x), 44, 130, 20 });
        camera->setButtonType(platform::Button::Type::Switch);
        camera->setAlignment(platform::TextAlignment::Left);
        camera->setCell(std::make_unique<KLCustomCameraCheckBoxCell>());
        // Both boxes use the size the cell class names for its disabled title, so the pair differs
        // by state and not by text size.
        camera->setFont(KLStringDrawing::systemFontOfSize(KLCustomCameraCheckBoxCell::kDisabledTitlePointSize));
        camera->setTitle(QStringLiteral("Record the camera"));
        camera->setEnabled(enabled);
    }
    canvas->caption(QStringLiteral("check boxes, picture cells, radio cell, repeat, states, shaped, preference; camera boxes"),
                    { 10, 74 });
    return canvas;
}
