#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A divider that writes its colour into its whole bounds, alpha included (not
// blended over what was there): device grey 0.3 at alpha 0.4 unless set.
// Setting the colour does not redraw.
class KLSeperatorView : public platform::View
{
    Q_OBJECT
public:
    explicit KLSeperatorView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor seperatorColor() const { return mSeperatorColor; }
    void setSeperatorColor(const QColor &color) { mSeperatorColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mSeperatorColor;
};
