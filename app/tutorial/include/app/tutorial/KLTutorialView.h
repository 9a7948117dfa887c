#pragma once

#include "app/tutorial/KLCustomContentView.h"

// What the overlay's keys ask of the tutorial.
class KLTutorialViewDelegate
{
public:
    virtual ~KLTutorialViewDelegate() = default;
    virtual void executeNextStep() = 0;
    virtual void executePreviousStep() = 0;
    virtual void exitTutorial() = 0;
};

// The tutorial's overlay over the main window: it takes the keyboard (Right,
// Left and Escape go to the delegate; every other key, the window's
// shortcuts included, goes nowhere) and swallows the mouse, so nothing below
// it is worked while a tutorial runs.
class KLTutorialView : public KLCustomContentView
{
public:
    explicit KLTutorialView(QWidget *parent = nullptr);

    void setDelegate(KLTutorialViewDelegate *delegate) { mDelegate = delegate; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    KLTutorialViewDelegate *mDelegate = nullptr;
};
