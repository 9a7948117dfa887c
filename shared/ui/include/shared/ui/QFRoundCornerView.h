#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A panel filled with a colour inside rounded corners; what its subviews
// draw is cut to the corners too.
class QFRoundCornerView : public platform::View
{
    Q_OBJECT
public:
    explicit QFRoundCornerView(QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color);
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius);

    void drawRect(const QRectF &dirtyRect) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    QColor mBackgroundColor = Qt::transparent;
    qreal mCornerRadius = 0.0;
};
