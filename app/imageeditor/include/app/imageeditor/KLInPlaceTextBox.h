#pragma once

class QWidget;

// The in-place text box of text annotations, as the image editor places and
// commits it. The text editing code provides it (setInPlaceTextBox() of the
// view controller); the editor puts its widget into the editor view where
// the text is edited and hands it back with commitText() when editing ends.
class KLInPlaceTextBox
{
public:
    virtual ~KLInPlaceTextBox() = default;
    virtual QWidget *textBoxWidget() = 0;
    // The typed text goes to its annotation; the box empties itself.
    virtual void commitText() = 0;
};
