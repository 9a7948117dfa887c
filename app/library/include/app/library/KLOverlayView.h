#pragma once

#include <QWidget>

class QToolButton;

// The floating create-new button of the edit strip. While the strip is
// wider than its view and its end is scrolled away, it stands at the right
// end of the strip for the create-new cell there. It draws a white, almost
// opaque ground under its button.
class KLOverlayView : public QWidget
{
    Q_OBJECT

public:
    explicit KLOverlayView(QWidget *parent);

    QToolButton *button() const { return mButton; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *mButton = nullptr;
};
