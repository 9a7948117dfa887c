#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/ui/Control.h"

#include <QColor>

namespace platform {

// A text field that only shows text: its styled string drawn from the top of
// its bounds, wrapped at their width. A plain string takes the label's font,
// text colour (the desktop's label colour unless set) and alignment.
class Label : public Control
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString stringValue() const { return mValue.string(); }
    // Replaces the styled string by the plain one.
    void setStringValue(const QString &value);
    AttributedString attributedStringValue() const { return mValue; }
    void setAttributedStringValue(const AttributedString &value);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    TextAlignment alignment() const { return mAlignment; }
    void setAlignment(TextAlignment alignment);

    // The height the text needs at the label's width.
    qreal fittingHeight() const;

    void drawRect(const QRectF &dirtyRect) override;

    QAccessible::Role accessibilityRole() const override { return QAccessible::StaticText; }
    // The text shown, unless an accessible name is set.
    QString accessibilityLabel() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    AttributedString plainValue(const QString &value) const;

    AttributedString mValue;
    bool mPlain = true;
    QColor mTextColor;
    TextAlignment mAlignment = TextAlignment::Natural;
};

} // namespace platform
