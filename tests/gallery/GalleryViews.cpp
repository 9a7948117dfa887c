// The sections of plain views: lines, backgrounds, text fields, windows and
// the surface.

#include "GallerySection.h"

#include "app/ui/HUDWindow.h"
#include "app/ui/KLBox.h"
#include "app/ui/KLColorBorderView.h"
#include "app/ui/KLColorView.h"
#include "app/ui/KLColoredView.h"
#include "app/ui/KLCustomBackgroundView.h"
#include "app/ui/KLCustomBackgroundViewForVisualEffect.h"
#include "app/ui/KLHorizontalLine.h"
#include "app/ui/KLHorizontalOnePixelLine.h"
#include "app/ui/KLRoundCorneredView.h"
#include "app/ui/KLStripeView.h"
#include "app/ui/KLSurfaceView.h"
#include "shared/ui/HyperlinkTextField.h"
#include "shared/ui/KLBorderedContainerView.h"
#include "shared/ui/KLHorizontalSeparator.h"
#include "shared/ui/KLImageView.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLSeperatorView.h"
#include "shared/ui/KLToolTipWindow.h"
#include "shared/ui/KLVibrantColorView.h"
#include "shared/ui/NSMutableAttributedStringHyperlink.h"

#include "platform/ui/Label.h"

namespace {

// Dark ground behind the views made for dark panels.
QWidget *darkGround(GalleryCanvas *canvas, const QRectF &frame)
{
    // Children of the ground are placed with inside(), so their frames count from the ground's
    // corner and not from the canvas's.
    auto *ground = canvas->place(new KLColorView, frame);
    ground->setFillColor(QColor(36, 37, 40));
    return ground;
}

// Places a child by a frame in Qt's top-down coordinates.
template<typename Widget>
Widget *inside(QWidget *parent, Widget *widget, const QRect &frame)
{
    // Qt hides a widget when its parent changes, so show() has to come after setParent(). The
    // frame is relative to the parent, which is why it is set once the parent is known.
    widget->setParent(parent);
    widget->setGeometry(frame);
    widget->show();
    return widget;
}

} // namespace

QWidget *makeLineSection()
{
    auto *canvas = new GalleryCanvas({ 560, 70 });
    // The ground spans y 8 to 48, leaving the caption at 52 clear of it. A child at (10, 8) on the
    // ground lies at (20, 16) on the canvas.
    QWidget *ground = darkGround(canvas, { 10, 8, 540, 40 });
    inside(ground, new KLHorizontalOnePixelLine, { 10, 8, 100, 1 });
    inside(ground, new KLVerticalOnePixelLine, { 120, 4, 1, 32 });
    auto *rule = inside(ground, new KLHorizontalLine, { 140, 10, 100, 4 });
    rule->setLineColor(QColor(54, 118, 219));
    auto *vertical = inside(ground, new KLVerticalLine, { 250, 4, 4, 32 });
    vertical->setLineColor(QColor(54, 118, 219));
    inside(ground, new KLHorizontalSeparator, { 270, 19, 100, 2 });
    inside(ground, new KLSeperatorView, { 380, 19, 60, 2 });
    inside(ground, new KLStripeView, { 450, 10, 80, 20 });
    canvas->caption(QStringLiteral("hairlines, rules, separator, divider, stripe"), { 10, 52 });
    return canvas;
}

QWidget *makeBackgroundSection()
{
    auto *canvas = new GalleryCanvas({ 560, 164 });
    // One row per container. The first sets neither corner flag, the second the bottom one, the
    // third the one for all corners; the fourth repeats the third without its border.
    const struct
    {
        bool border;
        bool bottom;
        bool all;
    } containers[] = { { true, false, false }, { true, true, false }, { true, false, true }, { false, false, true } };
    // Each container is 80 wide with a gap of 10, so the four start at 10, 100, 190 and 280.
    qreal x = 10;
    for (const auto &c : containers) {
        auto *view = canvas->place(new KLBorderedContainerView, { x, 10, 80, 50 });
        view->setShowBorder(c.border);
        view->setSetBottomCornerRadius(c.bottom);
        view->setSetAllCornerRadius(c.all);
        view->setBorderWidth(1);
        view->setCornerRadius(8);
        view->setBackgroundColor(QColor(48, 52, 60));
        x += 90;
    }
    // x has reached 370 here, and this view's frame is written out with that number. A fifth
    // container in the table would land on top of it unless the views to the right move too.
    auto *rounded = canvas->place(new KLRoundCorneredView(QRectF(0, 0, 80, 50)), { 370, 10, 80, 50 });
    rounded->setBackgroundColor(Qt::black);
    rounded->setRoundCorners(30, 10);
    auto *vibrant = canvas->place(new KLVibrantColorView, { 460, 10, 90, 50 });
    vibrant->setBackgroundColor(QColor(22, 23, 25));

    // The second row starts 12 points under the first, which ends at y = 60. It ends at 122, above
    // the caption at 130, whose 28 points of height still fit in the canvas's 164.
    auto *colour = canvas->place(new KLColorView, { 10, 72, 80, 50 });
    colour->setFillColor(QColor(30, 80, 140));
    colour->setBorderColor(QColor(133, 150, 179));
    colour->setStrokeWidth(2);
    colour->setCornerRadius(6);
    auto *coloured = canvas->place(new KLColoredView, { 100, 72, 80, 50 });
    coloured->setBackgroundColor(QColor(70, 40, 100));
    auto *box = canvas->place(new KLBox, { 190, 72, 80, 50 });
    box->setIdentifier(QStringLiteral("recordViewBox"));
    auto *border = canvas->place(new KLColorBorderView, { 280, 72, 80, 50 });
    border->setBackgroundColor(QColor(40, 44, 52));
    border->setCanDrawStroke(true);
    auto *smooth = canvas->place(new KLSmoothColorBorderView, { 370, 72, 80, 50 });
    smooth->setBackgroundColor(QColor(40, 44, 52));
    smooth->setCanDrawStroke(true);
    auto *effect = canvas->place(new KLRoundCornerVisualEffectBackgroundView, { 460, 72, 90, 50 });
    effect->setRadius(12);
    effect->setCornerType(2);
    canvas->caption(QStringLiteral("bordered (top, bottom, all, no border), round-cornered, vibrant; colour, "
                                   "coloured, box, border, smooth border, visual effect"),
                    { 10, 130 });
    return canvas;
}

QWidget *makeTextSection()
{
    auto *canvas = new GalleryCanvas({ 560, 60 });
    // The width of 200 is what makes this sentence wrap; a much wider frame would no longer show
    // the wrapping.
    auto *label = canvas->place(new platform::Label, { 10, 8, 200, 40 });
    label->setStringValue(QStringLiteral("A label wraps its text at its width, here over two lines."));
    auto *link = canvas->place(new HyperlinkTextField, { 230, 8, 320, 40 });
    platform::AttributedString text(QStringLiteral("Read the answers in our FAQ section before you write to us."));
    // The range is a start and a length in characters: "Read the answers in our " takes 24, and
    // "FAQ section" is the next 11. Changing the sentence means counting again. The link is added
    // to the text before the field is given it.
    NSMutableAttributedStringHyperlink::addHyperLink(text, HyperLink(QStringLiteral("https://www.quenfield.example/faq"), { 24, 11 }));
    link->setAttributedStringValue(text);
    return canvas;
}

QWidget *makeWindowSection()
{
    auto *canvas = new GalleryCanvas({ 560, 150 });
    // The windows shown as views of the page.
    auto *hud = new HUDWindow(QRect(0, 0, 200, 110));
    // The panel is made as a window, then put on the canvas so that it can be drawn as part of the
    // page.
    hud->setWindowTitle(QStringLiteral("HUD panel"));
    canvas->place(hud, { 10, 10, 200, 110 });
    // With a parent set and the plain widget type, the panel is a child of the canvas instead of a
    // window of its own. Changing the flags can hide a widget, so show() must follow.
    hud->setWindowFlags(Qt::Widget);
    hud->show();
    auto *tip = new KLToolTipWindow(QRect(0, 0, 150, 30));
    auto *tipText = new platform::Label;
    tipText->setTextColor(Qt::white);
    tipText->setAlignment(platform::TextAlignment::Center);
    tipText->setStringValue(QStringLiteral("A tool tip"));
    tip->setContentView(tipText);
    canvas->place(tip, { 225, 14, 150, 30 });
    // The same order as for the panel: place, change the flags, then show.
    tip->setWindowFlags(Qt::Widget);
    tip->show();
    auto *image = canvas->place(new KLImageView, { 225, 56, 64, 64 });
    image->setImage(KLInterfaceImages::imageNamed(QStringLiteral("quit_pixmosa")));
    auto *surface = canvas->place(new KLSurfaceView, { 395, 10, 150, 110 });
    // An alpha of 200 out of 255 makes the overlay about 78 percent opaque.
    surface->setOverlayColor(QColor(20, 30, 40, 200));
    surface->setBordered(true);
    surface->viewWillDismiss();
    canvas->caption(QStringLiteral("HUD panel, tool tip, image view, surface"), { 10, 128 });
    return canvas;
}
