#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A panel filled with its background colour within its top corners rounded
// by 8 points: the content of the stack window.
class KLColoredView : public platform::View
{
    Q_OBJECT
public:
    explicit KLColoredView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mBackgroundColor;
};
