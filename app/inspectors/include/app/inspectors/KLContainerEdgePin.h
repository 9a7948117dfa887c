#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a view at fixed distances from the top and the bottom of its
// container while the container changes size: the view's height follows,
// never below what the view's own layout needs, so that its contents keep
// their places (the container then cuts the view's bottom off). Its width
// and its place along the container stay. The pin is a child of the view
// and holds only while the view is in that container.
class KLContainerEdgePin : public QObject
{
public:
    KLContainerEdgePin(QWidget *view, int top, int bottom);

    // The view's height for its container's present height.
    void follow();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> mView;
    QPointer<QWidget> mContainer;
    int mTop;
    int mBottom;
};
