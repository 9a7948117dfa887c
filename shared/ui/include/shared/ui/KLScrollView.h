#pragma once

#include <QScrollArea>

// A scroll view whose focus ring follows rounded corners of radius 4.
class KLScrollView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr qreal kCornerRadius = 4.0;

    explicit KLScrollView(QWidget *parent = nullptr);

protected:
    // The scroll view's own painting, around its viewport.
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
