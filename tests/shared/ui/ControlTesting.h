#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// Drawing and input for the tests of the controls: a view drawn alone into
// pixels at a scale, probed at points; mouse input as the window system
// delivers it.
namespace controltest {

// The view and its subviews drawn alone on the background (transparent
// unless given), scale pixels per point.
inline QImage render(QWidget &view, qreal scale, const QColor &background = Qt::transparent)
{
    QImage image((QSizeF(view.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixel under a point of the widget's Qt coordinates (y down).
inline QColor pixelAt(const QImage &image, const QPointF &qtPoint)
{
    const qreal scale = image.devicePixelRatio();
    return image.pixelColor(int(qtPoint.x() * scale), int(qtPoint.y() * scale));
}

// The pixel under a point in y-up coordinates of a widget `height` points
// high.
inline QColor pixelAtModelPoint(const QImage &image, const QPointF &point, qreal height)
{
    return pixelAt(image, QPointF(point.x(), height - point.y()));
}

inline const QColor kClear(Qt::transparent);

inline QColor grey(double level, double alpha = 1.0)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

// Colours equal to within a tolerance per component, alpha included;
// straight (not premultiplied) components.
inline bool near(const QColor &actual, const QColor &expected, int tolerance = 10)
{
    if (expected.alpha() == 0)
        return actual.alpha() <= tolerance;
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// The most opaque pixel of the image (or of a rect of it): the heart of a
// title's strokes.
inline QColor ink(const QImage &image, QRect rect = {})
{
    if (rect.isNull())
        rect = image.rect();
    QColor strongest(Qt::transparent);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).alpha() > strongest.alpha())
                strongest = image.pixelColor(x, y);
    return strongest;
}

// A disc of the colour filling a square of side pixels, transparent around it.
inline QImage disc(int side, const QColor &color)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, side, side));
    return image;
}

// A target that counts the actions the controls attached to it send.
struct ActionCounter : platform::Responder
{
    ActionCounter()
    {
        declareAction(QStringLiteral("act:"), [this](QObject *) { ++count; });
    }
    // The control sends its action to this counter from now on.
    void attach(platform::Control &control)
    {
        control.setTarget(this);
        control.setAction(QStringLiteral("act:"));
    }
    int count = 0;
};

inline std::string describe(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha())
        .toStdString();
}

inline void sendMouse(QWidget &widget, QEvent::Type type, const QPointF &qtPoint, Qt::MouseButton button,
                      Qt::MouseButtons buttons, quint64 timestamp = 0)
{
    const QPointF global = widget.mapToGlobal(qtPoint);
    QMouseEvent event(type, qtPoint, widget.window()->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(&widget, &event);
}

// The pointer moves to the point (outside the widget for a leave).
inline void moveTo(QWidget &widget, const QPointF &qtPoint)
{
    sendMouse(widget, QEvent::MouseMove, qtPoint, Qt::NoButton, Qt::NoButton);
}

inline void press(QWidget &widget, const QPointF &qtPoint, quint64 timestamp = 0)
{
    sendMouse(widget, QEvent::MouseButtonPress, qtPoint, Qt::LeftButton, Qt::LeftButton, timestamp);
}

inline void release(QWidget &widget, const QPointF &qtPoint, quint64 timestamp = 0)
{
    sendMouse(widget, QEvent::MouseButtonRelease, qtPoint, Qt::LeftButton, Qt::NoButton, timestamp);
}

inline void click(QWidget &widget, const QPointF &qtPoint, quint64 timestamp = 0)
{
    press(widget, qtPoint, timestamp);
    release(widget, qtPoint, timestamp);
}

// The four states a control is drawn in.
enum class State { Normal,
                   Hovered,
                   Pressed,
                   Disabled };

inline const char *name(State state)
{
    switch (state) {
    case State::Normal:
        return "normal";
    case State::Hovered:
        return "hovered";
    case State::Pressed:
        return "pressed";
    case State::Disabled:
        return "disabled";
    }
    return "";
}

// A point of the control (Qt coordinates) and the colour expected there in a
// state.
struct Probe
{
    State state;
    QPointF point;
    QColor expected;
    int tolerance = 10;
};

// Puts the control in the state the way a user would: the pointer over it,
// the button held on it, or the control disabled (the pointer away).
inline void putIn(QWidget &control, State state)
{
    const QPointF centre(control.width() / 2.0, control.height() / 2.0);
    control.setEnabled(state != State::Disabled);
    if (state == State::Hovered || state == State::Pressed)
        moveTo(control, centre);
    if (state == State::Pressed)
        press(control, centre);
}

// Makes a fresh control for each state and checks every probe at scale 1
// and 2.
template<typename Make>
void expectPixels(Make make, const std::vector<Probe> &probes)
{
    for (const qreal scale : { 1.0, 2.0 }) {
        for (const State state : { State::Normal, State::Hovered, State::Pressed, State::Disabled }) {
            auto control = make();
            putIn(*control, state);
            const QImage image = render(*control, scale);
            for (const Probe &probe : probes) {
                if (probe.state != state)
                    continue;
                const QColor actual = pixelAt(image, probe.point);
                EXPECT_TRUE(near(actual, probe.expected, probe.tolerance))
                    << name(state) << " at scale " << scale << ", point (" << probe.point.x() << ", "
                    << probe.point.y() << "): " << describe(actual) << ", expected " << describe(probe.expected);
            }
        }
    }
}

} // namespace controltest
