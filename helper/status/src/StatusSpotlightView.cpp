#include "helper/status/StatusSpotlightView.h"

#include "KLStatusStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/GraphicsContext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The artwork at the view's scale, in points of its own size.
QImage callout(const QString &name, qreal scale, QSizeF &size)
{
    QSvgRenderer renderer(platform::Bundle::mainBundle().pathForResource(name, QStringLiteral("svg")));
    size = renderer.defaultSize();
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

StatusSpotlightView::StatusSpotlightView(QWidget *parent)
    : View(parent)
{
}

QColor StatusSpotlightView::textColor()
{
    return QColor::fromRgbF(20.0 / 255.0, 192.0 / 255.0, 1.0, 1.0);
}

QString StatusSpotlightView::text() const
{
    return localizedStatusString(QStringLiteral("Start_Capturing"));
}

void StatusSpotlightView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const qreal scale = devicePixelRatioF();
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    QSizeF leftSize, middleSize, rightSize;
    const QImage left = callout(QStringLiteral("MenuBar_callout_Left"), scale, leftSize);
    const QImage middle = callout(QStringLiteral("MenuBar_callout_middle"), scale, middleSize);
    const QImage right = callout(QStringLiteral("MenuBar_callout_Right"), scale, rightSize);

    context->setBlendMode(platform::BlendMode::Copy);
    context->drawImage(left, QRectF(QPointF(0, 0), leftSize));
    context->drawImage(middle, QRectF(leftSize.width(), 0, width - rightSize.width() - leftSize.width(), middleSize.height()));
    context->drawImage(right, QRectF(QPointF(width - rightSize.width(), 0), rightSize));
    context->setBlendMode(platform::BlendMode::Normal);

    QFont font = this->font();
    font.setPointSizeF(kTextPointSize);
    // The context counts the point size in its own units: measured the same way.
    QFont measured = font;
    measured.setPixelSize(int(kTextPointSize));
    const QFontMetricsF metrics(measured);
    const qreal textWidth = metrics.horizontalAdvance(text());
    // The text's box sits at half the height less 30 points; its baseline above its descent.
    const QPointF origin((width - rightSize.width() + leftSize.width() - textWidth) * 0.5,
                         height * 0.5 - 30 + metrics.descent() + 16);
    context->drawText(text(), origin, font, textColor());
}

void StatusSpotlightView::mouseDown(const platform::Event &)
{
    window()->close();
}
