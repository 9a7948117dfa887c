#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QWidget>

// A layer that darkens what lies below it but for its holes: the paths are
// cut out of one fill by the even-odd rule, so a hole inside a hole is
// darkened again. Setting the holes or the colour does not repaint; the
// caller asks for it.
class KLCustomContentView : public QWidget
{
public:
    explicit KLCustomContentView(QWidget *parent = nullptr);

    const QList<QPainterPath> &arrayOfBezierPaths() const { return mHoles; }
    void setArrayOfBezierPaths(const QList<QPainterPath> &holes) { mHoles = holes; }
    QColor bgColor() const { return mBgColor; }
    void setBgColor(const QColor &colour) { mBgColor = colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPainterPath> mHoles;
    QColor mBgColor;
};
