/*
 * Draws a frameless dark panel with its own title bar, close button and dragging. The whole face
 * is rendered into a cached image that paint events copy to the widget; a new size or title
 * renders it again. The close button sends a named action back to the window, which then hides
 * itself. The image is drawn with y growing upwards, while the button is placed with y growing
 * downwards.
 */
#include "app/ui/HUDWindow.h"

#include "shared/ui/KLInterfaceImages.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWindow>

HUDWindow::HUDWindow(const QRect &contentRect, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    // Lets what lies behind the window show at the rounded corners and through the body's 0.95
    // alpha.
    setAttribute(Qt::WA_TranslucentBackground);
    // The close button reaches this by name, so the string must match the one given to
    // setAction().
    declareAction(QStringLiteral("orderOutWindow:"), [this](QObject *) { orderOutWindow(); });
    if (!contentRect.isNull())
        setGeometry(contentRect);
    addCloseWidget();
}

void HUDWindow::addCloseWidget()
{
    mCloseButton = new platform::Button(this);
    mCloseButton->setBordered(false);
    mCloseButton->setButtonType(platform::Button::Type::MomentaryChange);
    mCloseButton->setImage(KLInterfaceImages::imageNamed(QStringLiteral("hud_titlebar-close")));
    mCloseButton->setTitle(QString());
    mCloseButton->setImagePosition(platform::Button::ImagePosition::ImageBelow);
    mCloseButton->setFocusPolicy(Qt::NoFocus);
    mCloseButton->setTarget(this);
    mCloseButton->setAction(QStringLiteral("orderOutWindow:"));
    placeCloseWidget();
}

void HUDWindow::placeCloseWidget()
{
    // (3, height − 16) from the bottom-left corner, 13 points square.
    if (mCloseButton)
        mCloseButton->setGeometry(3, 3, 13, 13);
}

void HUDWindow::orderOutWindow()
{
    hide();
}

QImage HUDWindow::sizedHUDBackground() const
{
    const int w = width();
    const int h = height();
    auto context = platform::BitmapContext::create(QSize(w, h), platform::BitmapFormat::PremultipliedARGB32);
    if (!context)
        return {};
    const qreal bar = h - kTitleBarHeight;
    const platform::GraphicsContext::Scope current(*context);

    // Starting in the middle of the bottom edge lets both bottom corners be rounded, while the
    // upper edge stays square to meet the title bar.
    platform::BezierPath body;
    body.moveTo(QPointF(w / 2.0, 0));
    body.appendArcFromPoint(QPointF(w, 0), QPointF(w, bar / 2), kCornerRadius);
    body.lineTo(QPointF(w, bar));
    body.lineTo(QPointF(0, bar));
    body.appendArcFromPoint(QPointF(0, 0), QPointF(w / 2.0, 0), kCornerRadius);
    body.closePath();
    context->setFillColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.95f));
    context->fillPath(body);

    platform::BezierPath titleBar;
    titleBar.moveTo(QPointF(0, bar));
    titleBar.lineTo(QPointF(w, bar));
    titleBar.appendArcFromPoint(QPointF(w, h), QPointF(w / 2.0, h), kCornerRadius);
    titleBar.appendArcFromPoint(QPointF(0, h), QPointF(0, bar), kCornerRadius);
    titleBar.closePath();
    context->setFillColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f));
    context->fillPath(titleBar);

    QFont font = QApplication::font();
    font.setPointSizeF(11);
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = QColor(Qt::white);
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Center;
    style.lineBreakMode = platform::LineBreakMode::TruncatingTail;
    attributes.paragraphStyle = style;
    const platform::AttributedString title(windowTitle(), attributes);
    const qreal titleHeight = platform::TextLayout::size(title).height();
    const qreal inset = (kTitleBarHeight - titleHeight) * 0.5;
    // The close button ends at 3 + 13 = 16, so 19 leaves 3 points beside it; the same cut on the
    // right keeps the title centred.
    context->drawAttributedString(title, QRectF(0, bar, w, kTitleBarHeight).adjusted(19, inset, -19, -inset));
    return context->makeImage();
}

void HUDWindow::paintEvent(QPaintEvent *)
{
    // A failed render leaves a null image whose size differs from the window's, so the next paint
    // tries again.
    if (mBackground.size() != size())
        mBackground = sizedHUDBackground();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), mBackground);
}

void HUDWindow::resizeEvent(QResizeEvent *event)
{
    mBackground = sizedHUDBackground();
    placeCloseWidget();
    QWidget::resizeEvent(event);
}

void HUDWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange) {
        // The size check in paintEvent() cannot notice a new title, so the image is replaced here.
        mBackground = sizedHUDBackground();
        update();
    }
    QWidget::changeEvent(event);
}

void HUDWindow::mousePressEvent(QMouseEvent *)
{
    // The handle is null until a native window exists; with one, the windowing system carries out
    // the drag.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}
