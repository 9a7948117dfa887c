#pragma once

#include "platform/ui/Matrix.h"

#include <QColor>

// A matrix inside corners rounded 8 points, whose cells share one background
// colour, the matrix colour of the values unless set.
class KLBorderedMatrix : public platform::Matrix
{
    Q_OBJECT
public:
    explicit KLBorderedMatrix(QWidget *parent = nullptr);

    bool showBorder() const { return mShowBorder; }
    void setShowBorder(bool show);
    QColor backgroundColor() const { return mBackgroundColor; }
    // The matrix's colour, and each cell's.
    void setBackgroundColor(const QColor &color);
    void setCellBackGroundColor(const QColor &color);

    void drawRect(const QRectF &dirtyRect) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    bool mShowBorder = true;
    QColor mBackgroundColor;
};
