#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A flat fill of its background colour, or of the desktop's secondary label
// colour at full alpha when it has none.
class KLVibrantColorView : public platform::View
{
    Q_OBJECT
public:
    explicit KLVibrantColorView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mBackgroundColor;
};
