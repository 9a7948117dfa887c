#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A button clipped to a rounded rectangle (radius cornerRadius()): an
// outline in the stroke colour, filled with the fill colour while the
// pointer is over it; the title in the normal title colour, or the hover one
// while hovered, wrapped when too wide. The pointer is tracked over the
// bounds the button had when it was made.
class KLCustomizedButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLCustomizedButton(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~KLCustomizedButton() override;

    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }
    QColor fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color) { mFillColor = color; }
    QColor strokeColor() const { return mStrokeColor; }
    void setStrokeColor(const QColor &color) { mStrokeColor = color; }
    // The title colour while hovered; an unset colour leaves the title's own.
    QColor textFillColor() const { return mTextFillColor; }
    void setTextFillColor(const QColor &color) { mTextFillColor = color; }
    QColor textNormalColor() const { return mTextNormalColor; }
    void setTextNormalColor(const QColor &color) { mTextNormalColor = color; }
    bool isHovered() const { return mHover; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;

private:
    double mCornerRadius = 0.0;
    QColor mFillColor;
    QColor mStrokeColor;
    QColor mTextFillColor;
    QColor mTextNormalColor;
    bool mHover = false;
    int mTrackingArea = 0;
};

// The same button under the class name some screens give it (it asks for no
// translucency behind it, which the desktop's windows never give).
class KLVisualEffectButton : public KLCustomizedButton
{
    Q_OBJECT
public:
    using KLCustomizedButton::KLCustomizedButton;
};
