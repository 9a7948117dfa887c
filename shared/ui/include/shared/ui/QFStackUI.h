#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QPointer>

class QScrollArea;
class StackWindow;

// The content of the stack window: a plain fill of its background colour
// (none until the list shows).
class QFStackContentView : public platform::View
{
    Q_OBJECT
public:
    using View::View;

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color);

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mBackgroundColor = Qt::transparent;
};

// The views of the stack window.
struct QFStackUIOutlets
{
    StackWindow *window = nullptr;
    QFStackContentView *windowContentView = nullptr;
    QScrollArea *windowScrollView = nullptr;
    // The scroll view's document view, the parent of every button.
    platform::View *annotationsview = nullptr;
    // In the button view only while there are more elements than the fan
    // shows; its picture only, without a border.
    QPointer<platform::Button> moreButton;
};

// Builds the stack window: a transparent pop-up of a fixed size holding a
// scroll view over the buttons, and the "more" button.
StackWindow *buildQFStackUI(QFStackUIOutlets &outlets);
