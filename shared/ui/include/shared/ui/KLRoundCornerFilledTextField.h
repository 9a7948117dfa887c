/*
 * Holds the look of a text field as plain values, two fill and two stroke colours with an outline
 * width and a corner radius, for its own paintEvent() to draw from. The inherited read-only flag
 * is the only record of whether the field is editable.
 */
#pragma once

#include "shared/ui/KLEditableTextField.h"

#include <QColor>

// A field filled and outlined inside rounded corners, in one pair of colours
// while editable and another while not.
class KLRoundCornerFilledTextField : public KLEditableTextField
{
    Q_OBJECT
public:
    explicit KLRoundCornerFilledTextField(QWidget *parent = nullptr);

    QColor editableStateFillColor() const { return mEditableStateFillColor; }
    void setEditableStateFillColor(const QColor &color);
    QColor nonEditableStateFillColor() const { return mNonEditableStateFillColor; }
    void setNonEditableStateFillColor(const QColor &color);
    QColor editableStateStrokeColor() const { return mEditableStateStrokeColor; }
    void setEditableStateStrokeColor(const QColor &color);
    QColor nonEditableStateStrokeColor() const { return mNonEditableStateStrokeColor; }
    void setNonEditableStateStrokeColor(const QColor &color);
    double strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(double width);
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius);
    // Computed from the read-only flag on each call, so a field made read-only by another route
    // than setEditable() also answers false here.
    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A default-constructed QColor is invalid, so the four colours, unlike the width and radius
    // below, get no usable value from their declarations.
    QColor mEditableStateFillColor;
    QColor mNonEditableStateFillColor;
    QColor mEditableStateStrokeColor;
    QColor mNonEditableStateStrokeColor;
    double mStrokeWidth = 2.0;
    double mCornerRadius = 4.0;
};
