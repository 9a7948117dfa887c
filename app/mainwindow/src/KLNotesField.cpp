#include "KLNotesField.h"

#include <QKeyEvent>

namespace {

// Tab, Backtab and their Control forms; Alt+Tab belongs to the desktop.
bool movesFocus(const QKeyEvent &key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    return tab && !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

bool backwards(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
}

} // namespace

KLNotesField::KLNotesField(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

bool KLNotesField::event(QEvent *event)
{
    // Taken before the shortcut map and the text control see them.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (movesFocus(*key)) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                focusNextPrevChild(!backwards(*key));
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}
