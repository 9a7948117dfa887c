#pragma once

#include "platform/ui/Label.h"

#include <QColor>

// A label on a filled, rounded background: a shortcut's caption on a
// what's-new page.
class KLCustomWhatsNewLabel : public platform::Label
{
    Q_OBJECT
public:
    using platform::Label::Label;

    QColor backGroundColor() const { return mBackGroundColor; }
    void setBackGroundColor(const QColor &colour) { mBackGroundColor = colour; }
    qint64 corNerRadius() const { return mCorNerRadius; }
    void setCorNerRadius(qint64 radius) { mCorNerRadius = radius; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mBackGroundColor;
    qint64 mCorNerRadius = 0;
};
