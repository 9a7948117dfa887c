#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps a view at its distances from the top and the bottom of its
// container while the container changes size: the view's height follows,
// its width and its place along the container stay. The pin lives as long
// as the view; pinning the view again replaces it.
class KLContainerEdgePin : public QObject
{
public:
    // Pins the view, as it lies in its parent now, to that parent.
    static void pin(QWidget *view);

private:
    KLContainerEdgePin(QWidget *view, int top, int bottom);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> mView;
    int mTop;
    int mBottom;
};
