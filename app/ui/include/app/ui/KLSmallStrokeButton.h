#pragma once

#include "shared/ui/KLStrokeButton.h"

// A small stroke button clipped to its rounded shape (radius cornerRadius()):
// outlined in the stroke colour, filled while hovered; as a fill type always
// filled (in the disabled fill colour while disabled). Its title has colours
// of its own for the normal, hover and disabled states and is cut at the tail.
class KLSmallStrokeButton : public KLStrokeButton
{
    Q_OBJECT
public:
    explicit KLSmallStrokeButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }
    QColor disableFillColor() const { return mDisableFillColor; }
    void setDisableFillColor(const QColor &color) { mDisableFillColor = color; }
    QColor textFillColor() const { return mTextFillColor; }
    void setTextFillColor(const QColor &color) { mTextFillColor = color; }
    QColor textNormalColor() const { return mTextNormalColor; }
    void setTextNormalColor(const QColor &color) { mTextNormalColor = color; }
    QColor textDisableColor() const { return mTextDisableColor; }
    void setTextDisableColor(const QColor &color) { mTextDisableColor = color; }
    bool isFillType() const { return mIsFillType; }
    void setIsFillType(bool flag) { mIsFillType = flag; }
    bool isTutorialButton() const { return mIsTutorialButton; }
    void setIsTutorialButton(bool flag) { mIsTutorialButton = flag; }
    bool isOnscreenTutorialOkButton() const { return mIsOnscreenTutorialOkButton; }
    void setIsOnscreenTutorialOkButton(bool flag) { mIsOnscreenTutorialOkButton = flag; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    double mCornerRadius = 0.0;
    QColor mDisableFillColor;
    QColor mTextFillColor;
    QColor mTextNormalColor;
    QColor mTextDisableColor;
    bool mIsFillType = false;
    bool mIsTutorialButton = false;
    bool mIsOnscreenTutorialOkButton = false;
};
