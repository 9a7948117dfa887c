#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

// A magnifier inside a recording's panel: the part of a picture of the
// desktop around a point, six times enlarged, with a cross at the point.
class KLMagnifierView : public QWidget
{
public:
    static constexpr qreal kZoom = 6.0;
    static constexpr int kHeight = 120;

    explicit KLMagnifierView(QWidget *parent = nullptr);

    // The desktop's picture (device pixels of the global coordinates, top-left origin).
    void setDesktopImage(const QImage &image);
    void setMagnifiedPoint(const QPointF &point);
    // The picture's part the view shows.
    QRectF sourceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage mDesktop;
    QPointF mPoint;
};
