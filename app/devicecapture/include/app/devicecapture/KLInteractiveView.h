#pragma once

#include "platform/ui/View.h"

#include <QColor>
#include <QPointF>

// Told of presses, drags and releases in an interactive view, in its coordinates.
class KLInteractiveViewDelegate
{
public:
    virtual ~KLInteractiveViewDelegate() = default;
    virtual void mouseDownInsideView(const QPointF &point) { static_cast<void>(point); }
    virtual void mouseDraggedInsideView(const QPointF &point) { static_cast<void>(point); }
    virtual void mouseUpInsideView(const QPointF &point) { static_cast<void>(point); }
};

// The rounded background of the capture area. It reports the mouse to its
// delegate (not owned) and never moves the window; its coordinates are the
// widget's (flipped).
class KLInteractiveView : public platform::View
{
    Q_OBJECT
public:
    explicit KLInteractiveView(QWidget *parent = nullptr);

    bool isFlipped() const override { return true; }
    void setDelegate(KLInteractiveViewDelegate *delegate) { mDelegate = delegate; }
    void setBackgroundColor(const QColor &color);
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    KLInteractiveViewDelegate *mDelegate = nullptr;
    QColor mBackground = Qt::black;
    double mCornerRadius = 4;
};
