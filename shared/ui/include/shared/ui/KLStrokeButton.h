#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A rounded-rectangle button that draws itself whole: an outline (2 points,
// radius buttonRadius()) in the stroke colour that fills while the pointer is
// over it, or, as a fill button, a shape filled in the fill colour and in the
// hover colour while hovered. The title is centred in a box 8 points in from
// each side and wraps when it is too wide. Disabled, the outline is grey and
// the title at 30 percent alpha. Colours left unset are the desktop's
// highlight colour.
//
// The pointer is tracked over the bounds the button had when it was made.
class KLStrokeButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLStrokeButton(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~KLStrokeButton() override;

    QColor strokeColor() const { return mStrokeColor; }
    // Redraws when the colour changes.
    void setStrokeColor(const QColor &color);
    QColor fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color) { mFillColor = color; }
    QColor hoverColor() const { return mHoverColor; }
    void setHoverColor(const QColor &color) { mHoverColor = color; }
    // Kept for callers; the drawing does not use it.
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    bool useFillButton() const { return mUseFillButton; }
    void setUseFillButton(bool flag) { mUseFillButton = flag; }
    // A fill button that also has its outline, both inside the bounds inset by 1.
    bool useBorderedFillButton() const { return mUseBorderedFillButton; }
    void setUseBorderedFillButton(bool flag) { mUseBorderedFillButton = flag; }
    double buttonRadius() const { return mButtonRadius; }
    void setButtonRadius(double radius) { mButtonRadius = radius; }
    // Moves a title that fits 2 points up.
    bool considerYOffsetFix() const { return mConsiderYOffsetFix; }
    void setConsiderYOffsetFix(bool flag) { mConsiderYOffsetFix = flag; }
    // Whether the pointer is over the button.
    bool strokeHighlight() const { return mStrokeHighlight; }

    QSizeF intrinsicContentSize() const override;
    bool accessibilityPerformPress() override;

    void drawRect(const QRectF &dirtyRect) override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;

protected:
    // The rect the shape is drawn in: the bounds, or inset by 1 for a
    // bordered fill button.
    QRectF shapeRect() const;
    // The stroke colour as drawn: grey while disabled, the highlight colour
    // when unset.
    QColor shownStrokeColor() const;
    void drawShape();
    void drawStrokeTitle();

private:
    QColor mStrokeColor;
    QColor mFillColor;
    QColor mHoverColor;
    QColor mBackgroundColor;
    bool mUseFillButton = false;
    bool mUseBorderedFillButton = false;
    double mButtonRadius = 3.0;
    bool mConsiderYOffsetFix = true;
    bool mStrokeHighlight = false;
    int mTrackingArea = 0;
};
