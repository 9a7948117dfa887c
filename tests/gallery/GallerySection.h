#pragma once

#include "platform/ui/View.h"

#include <QList>
#include <QString>
#include <functional>

// One group of controls on the gallery's page: a title and the view that
// shows the group, made when the page is built.
struct GallerySection
{
    QString title;
    std::function<QWidget *()> make;
};

// The sections in the order the page shows them. A new group of controls adds
// its section here (GallerySections.cpp) and its builder in a file of its own.
QList<GallerySection> gallerySections();

// A section's surface: its controls placed by frames counted from its
// top-left corner, in points.
class GalleryCanvas : public platform::View
{
    Q_OBJECT
public:
    explicit GalleryCanvas(const QSize &size);

    bool isFlipped() const override { return true; }
    // Adds the widget at the frame and answers it.
    template<typename Widget>
    Widget *place(Widget *widget, const QRectF &frame)
    {
        addSubview(widget);
        widget->setGeometry(frame.toRect());
        return widget;
    }
    // A small caption under a control.
    void caption(const QString &text, const QPointF &at);
};

// The builders of the sections.
QWidget *makeButtonSection();
QWidget *makeStrokeButtonSection();
QWidget *makeHoverButtonSection();
QWidget *makeGradientImageColourSection();
QWidget *makeDrawnButtonSection();
QWidget *makeCheckBoxSection();
QWidget *makeLineSection();
QWidget *makeBackgroundSection();
QWidget *makeTextSection();
QWidget *makeWindowSection();
QWidget *makeAlertSection();
QWidget *makePermissionSection();
QWidget *makePagesSection();
QWidget *makeMenuSection();
QWidget *makeScrollerSection();
QWidget *makeSliderSection();
QWidget *makeFieldSection();
QWidget *makeTableSection();
QWidget *makePopUpSection();
QWidget *makeProgressSection();
