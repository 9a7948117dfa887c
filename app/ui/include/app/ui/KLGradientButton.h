#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A button painted with a three-stop linear gradient clipped to a rounded
// rectangle, its title 5 points down from the top; a double click sends the
// action once. Changes of colours, locations and angle show at the next
// redraw.
class KLGradientButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLGradientButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius) { mCornerRadius = radius; }
    QColor color1() const { return mColor1; }
    void setColor1(const QColor &color) { mColor1 = color; }
    QColor color2() const { return mColor2; }
    void setColor2(const QColor &color) { mColor2 = color; }
    QColor color3() const { return mColor3; }
    void setColor3(const QColor &color) { mColor3 = color; }
    qreal location1() const { return mLocation1; }
    void setLocation1(qreal location) { mLocation1 = location; }
    qreal location2() const { return mLocation2; }
    void setLocation2(qreal location) { mLocation2 = location; }
    qreal location3() const { return mLocation3; }
    void setLocation3(qreal location) { mLocation3 = location; }
    // Degrees.
    qreal gradientAngle() const { return mGradientAngle; }
    void setGradientAngle(qreal angle) { mGradientAngle = angle; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;

protected:
    // The stops drawn (2 or 3) and how far down the title sits.
    void setStopsAndTitleOffset(int stops, qreal titleOffset);

private:
    int mStopCount = 3;
    qreal mTitleOffset = 5;
    qreal mCornerRadius = 3.0;
    QColor mColor1;
    QColor mColor2;
    QColor mColor3;
    qreal mLocation1 = 0.0;
    qreal mLocation2 = 0.69064534;
    qreal mLocation3 = 1.0;
    qreal mGradientAngle = 0.0;
};

// The two-stop form: radius 2, purple to violet (color1 at location1 0 to
// color2 at location2 1), its title 3 points down.
class KLDualColorButton : public KLGradientButton
{
    Q_OBJECT
public:
    explicit KLDualColorButton(const QRectF &frame = {}, QWidget *parent = nullptr);
};
