#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

// A dark table header cell that draws its own title at a fixed point of the
// header, never the platform's: a flat fill of grey 0.1875, a light line
// along its bottom edge, darker while highlighted.
class KLCustomTableHeaderCell
{
public:
    KLCustomTableHeaderCell(const QString &title, const QPointF &point);

    QString title() const { return mTitle; }
    QPointF point() const { return mPoint; }

    // Into the current graphics context, in the header's coordinates (y down).
    void drawWithFrame(const QRectF &frame) const;
    void drawWithFrame(const QRectF &frame, bool highlighted) const;

private:
    QString mTitle;
    QPointF mPoint;
};
