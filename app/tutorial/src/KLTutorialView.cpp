/*
 * Keeps mouse and key input from reaching the window beneath the tutorial and turns three keys
 * into calls on the delegate. Key presses are not caught in event() but pass through the base
 * class to keyPressEvent().
 */
#include "app/tutorial/KLTutorialView.h"

#include <QKeyEvent>

KLTutorialView::KLTutorialView(QWidget *parent) : KLCustomContentView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

bool KLTutorialView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken as a key of ours, so no shortcut of the window fires.
        event->accept();
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    default:
        return KLCustomContentView::event(event);
    }
}

void KLTutorialView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    // The keypad modifier is let through because arrow keys can carry it. With another modifier,
    // such as Shift, the key is swallowed without effect.
    if (!mDelegate || event->modifiers() & ~Qt::KeypadModifier)
        return;
    switch (event->key()) {
    case Qt::Key_Right:
        mDelegate->executeNextStep();
        break;
    case Qt::Key_Left:
        mDelegate->executePreviousStep();
        break;
    case Qt::Key_Escape:
        mDelegate->exitTutorial();
        break;
    default:
        break;
    }
}
