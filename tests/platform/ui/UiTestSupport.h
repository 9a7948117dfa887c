#pragma once

#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

namespace uitest {

// Shows a top-level widget at a place of Qt's global coordinates and waits
// until it is on screen.
inline bool showAt(QWidget &window, const QRect &geometry)
{
    window.setGeometry(geometry);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Shows a top-level widget and waits until it is the active window, which
// the keys go to.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Sends a mouse event to the widget at a point of its own Qt coordinates, as
// the window system would deliver it.
inline void sendMouse(QWidget &widget, QEvent::Type type, const QPointF &qtPoint, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      quint64 timestamp = 0)
{
    const QPointF global = widget.mapToGlobal(qtPoint);
    QMouseEvent event(type, qtPoint, widget.window()->mapFromGlobal(global), global, button, buttons, modifiers);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void click(QWidget &widget, const QPointF &qtPoint, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint64 timestamp = 0)
{
    sendMouse(widget, QEvent::MouseButtonPress, qtPoint, button, button, modifiers, timestamp);
    sendMouse(widget, QEvent::MouseButtonRelease, qtPoint, button, Qt::NoButton, modifiers, timestamp);
}

} // namespace uitest
