#pragma once

#include <QRectF>

namespace platform {
class Event;
}

// What a source view does for the rubber-band selector: it stores the band's
// rectangle, draws it and redraws the area around it, and reacts to the
// drags of the band (the image editor's view scrolls with them).
class KLAnnotationRubberbandSelectionProtocol
{
public:
    virtual ~KLAnnotationRubberbandSelectionProtocol() = default;

    // The zero rectangle hides the band.
    virtual void setRubberbandSelectionRect(const QRectF &rect) = 0;
    virtual QRectF rubberbandRect() const = 0;
    virtual void updateViewDuringRubberbandSelection(const platform::Event &event) = 0;
};
