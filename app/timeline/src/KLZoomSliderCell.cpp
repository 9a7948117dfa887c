/*
 * Draws the zoom slider's bar and knob from named images.
 */
#include "app/timeline/KLZoomSliderCell.h"

#include "shared/ui/KLInterfaceImages.h"

#include "platform/ui/Slider.h"

#include <QGuiApplication>

void KLZoomSliderCell::drawBarInside(const QRectF &barRect, bool)
{
    KLInterfaceImages::imageNamed(QStringLiteral("Zoombar")).drawInRect(barRect);
}

void KLZoomSliderCell::drawKnob(const QRectF &knobRect)
{
    const platform::Slider *slider = controlView();
    // The state is read while drawing: the knob looks pressed only with the pointer over the
    // slider and the left button down.
    const bool pressed = slider && slider->underMouse() && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    const QString name = pressed ? QStringLiteral("Zoom_Control_Pressed") : QStringLiteral("Zoom_Control");
    KLInterfaceImages::imageNamed(name).drawInRect(knobRect);
}
