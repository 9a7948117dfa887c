#pragma once

#include <QColor>
#include <QWidget>

// A dim laid over the whole of its parent: one colour with rounded corners.
// It follows the parent's size and keeps the pointer from what lies below.
class KLDimmingView : public QWidget
{
public:
    KLDimmingView(const QColor &colour, double cornerRadius, QWidget *parent);

    QColor colour() const { return mColour; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mColour;
    double mCornerRadius;
};
