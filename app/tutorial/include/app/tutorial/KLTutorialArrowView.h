#pragma once

#include <QPainterPath>
#include <QWidget>

// The yellow connector from a highlighted control to its description: it
// strokes its path, 2 points wide, and nothing else.
class KLTutorialArrowView : public QWidget
{
public:
    explicit KLTutorialArrowView(QWidget *parent = nullptr);

    const QPainterPath &arrowPath() const { return mArrowPath; }
    // In the view's own coordinates, y down; marks the view for display.
    void setArrowPath(const QPainterPath &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath mArrowPath;
};
