/*
 * Paints the backdrop of a search field: a bar made of three images, a grey frame line and a
 * highlight fill while the field has focus. An event filter on the followed field turns focus
 * changes into a flag and a repaint, and drawRect reads that flag together with the window's
 * active state. The two views at the end differ only in the Look they pass, which supplies the
 * image names and measurements.
 */
#include "app/library/KLSearchFieldBackground.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLInterfaceImages.h"

#include <QEvent>

namespace {

platform::Image picture(const QString &name)
{
    return KLInterfaceImages::imageNamed(name);
}

// A one-point line along the inside of the rectangle's edges.
void frameRect(platform::GraphicsContext &context, const QRectF &rect)
{
    // The thickness shrinks with a very thin rectangle, so a height of 0.4 gives 0.4 lines that do
    // not spill outside it.
    const qreal line = std::min({ 1.0, rect.width(), rect.height() });
    context.fillRect(QRectF(rect.x(), rect.y(), rect.width(), line));
    context.fillRect(QRectF(rect.x(), rect.y() + rect.height() - line, rect.width(), line));
    context.fillRect(QRectF(rect.x(), rect.y(), line, rect.height()));
    context.fillRect(QRectF(rect.x() + rect.width() - line, rect.y(), line, rect.height()));
}

} // namespace

KLSearchFieldBackground::KLSearchFieldBackground(const Look &look, QWidget *parent) : View(parent), mLook(look)
{
}

void KLSearchFieldBackground::shouldDrawFocusRing(bool draw)
{
    // Repeated focus reports with the same value cause no repaint.
    if (draw == mDrawFocusRing)
        return;
    mDrawFocusRing = draw;
    update();
}

// Needs a non-null field. Only one field is followed at a time, so the filter leaves the old one
// before moving to the new.
void KLSearchFieldBackground::followFocusOf(QWidget *field)
{
    if (mField)
        mField->removeEventFilter(this);
    mField = field;
    field->installEventFilter(this);
    // The filter reports only later changes, so a field that already has focus must be read here.
    shouldDrawFocusRing(field->hasFocus());
}

bool KLSearchFieldBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        shouldDrawFocusRing(event->type() == QEvent::FocusIn);
    // Focus events are only observed; the base class still decides whether they are consumed.
    return View::eventFilter(watched, event);
}

bool KLSearchFieldBackground::isInActiveWindow() const
{
    return window() && window()->isActiveWindow();
}

QRectF KLSearchFieldBackground::barRect() const
{
    // The inset is measured from the view's full height, so the bar moves with resizing. For a
    // height of 60, an inset of 23 and a bar height of 22, it spans 37 to 59.
    return QRectF(0, height() - mLook.barInset, width(), mLook.barHeight);
}

QRectF KLSearchFieldBackground::frameLineRect() const
{
    // frameLineY shifts this rectangle without shortening it; the height depends on the bar alone.
    return QRectF(0, mLook.frameLineY, width(), height() - mLook.barHeight);
}

QRectF KLSearchFieldBackground::focusRect() const
{
    const QRectF visible = visibleRect();
    return QRectF(visible.x(), visible.y(), visible.width(), visible.height() - mLook.barHeight);
}

// Redraws everything whatever part is dirty. The active state is read once, so the three images
// and the frame line agree within one pass.
void KLSearchFieldBackground::drawRect(const QRectF &dirtyRect)
{
    static_cast<void>(dirtyRect);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const bool active = isInActiveWindow();
    const platform::Image left = picture(active ? mLook.left : mLook.leftDim);
    const platform::Image middle = picture(active ? mLook.middle : mLook.middleDim);
    const platform::Image right = picture(active ? mLook.right : mLook.rightDim);
    const QRectF bar = barRect();
    // The left image's width serves for both ends, and the right image is fitted to it. With a
    // width of 200 and a cap of 10, the middle is stretched over the 180 between them.
    const qreal cap = left.size().width();
    left.drawInRect(QRectF(0, bar.y(), cap, bar.height()));
    middle.drawInRect(QRectF(cap, bar.y(), bar.width() - 2 * cap, bar.height()));
    right.drawInRect(QRectF(bar.width() - cap, bar.y(), cap, bar.height()));
    // Saving and restoring keeps the fill colours set below from leaking into later drawing in the
    // same context.
    context->saveGraphicsState();
    if (active || !mLook.frameLineOnlyInActiveWindow) {
        context->setFillColor(0.52, 0.52, 0.52, 1);
        frameRect(*context, frameLineRect());
    }
    // Comes after the frame line, so the highlight covers it wherever the two overlap.
    if (mDrawFocusRing) {
        context->setFillColor(palette().color(QPalette::Highlight));
        context->fillRect(focusRect());
    }
    context->restoreGraphicsState();
}

// The values are matched to Look by position, so their order must follow its fields.
KLSearchFieldView::KLSearchFieldView(QWidget *parent)
    : KLSearchFieldBackground({ QStringLiteral("prop_panel_lt"), QStringLiteral("prop_panel_mid"),
                                QStringLiteral("prop_panel_rt"), QStringLiteral("prop_panel_lt_dis"),
                                QStringLiteral("prop_panel_mid_dis"), QStringLiteral("prop_panel_rt_dis"), 23, 22, 0,
                                false },
                              parent)
{
}

// The final true limits the frame line to the active window, whereas the view above draws it in
// inactive windows too.
KLBrowserSearchFieldView::KLBrowserSearchFieldView(QWidget *parent)
    : KLSearchFieldBackground({ QStringLiteral("Left"), QStringLiteral("Middle"), QStringLiteral("Right"),
                                QStringLiteral("left_dis"), QStringLiteral("middle_dis"), QStringLiteral("Right_dis"),
                                32, 31, 26, true },
                              parent)
{
}
