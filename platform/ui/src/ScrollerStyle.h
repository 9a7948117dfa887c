#pragma once

#include <QProxyStyle>

namespace platform {

// Lays scroll bars of the Scroller class out as Scroller::rectForPart() says,
// so that Qt's scrolling and hit testing agree with what they draw.
class ScrollerStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Over the native style, owned by the scroller it lays out.
    explicit ScrollerStyle(QObject *owner);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &point,
                                     const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
};

} // namespace platform
