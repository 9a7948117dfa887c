#pragma once

#include "app/ui/KLAbstractHoverButton.h"

#include <QColor>
#include <QFont>

// A hover button whose title is drawn in the hover colour while hovered and
// in the normal colour otherwise, rendered afresh on every hover change. The
// title takes the button's font, or 16-point "Helvetica Neue" when none was
// set.
class KLHoverButton : public KLAbstractHoverButton
{
    Q_OBJECT
public:
    explicit KLHoverButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor normalColor() const { return mNormalColor; }
    void setNormalColor(const QColor &color) { mNormalColor = color; }
    QColor hoverColor() const { return mHoverColor; }
    void setHoverColor(const QColor &color) { mHoverColor = color; }

    // Re-renders the title even when the value stays.
    void setMouseHover(bool hover) override;
    // Stores both colours and renders the title in the first.
    void setFontColorWithTitleColor(const QColor &titleColor, const QColor &hoverColor);
    void setFontColorWithTitleColor(const QColor &titleColor, const QColor &hoverColor, const QFont &font);

private:
    void renderTitle(const QColor &color, const QFont &font);
    QFont titleFont() const;

    QColor mNormalColor;
    QColor mHoverColor;
};
