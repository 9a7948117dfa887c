#pragma once

#include "platform/ui/Responder.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QLineEdit;

// The editing behaviour of every single-line field of the windows it is
// attached to, one for the whole process:
// - Escape undoes the typing and leaves the field;
// - pasting puts line breaks in as blanks and leaves the clipboard as it is;
// - Command-Z and Shift-Command-Z undo and redo the field's own typing;
// - Return, Enter, Tab and Escape tell a field that is a KLTextViewDelegate
//   and handles the end of editing;
// - while a field is edited its background is white and its text black, or
//   the grey of the dark fields (time picker, colour and browser fields),
//   which keep their own text colour;
// - in a window's menus it performs "paste:", "selectAll:" and "selectNone:",
//   and enables none of its items while the action-item validator holds
//   user actions back.
// Main thread only.
class KLTextView : public QObject, public platform::Responder
{
    Q_OBJECT
public:
    static KLTextView &fieldEditor();

    // Edits the window's fields from now on.
    void attachToWindow(QWidget *window);
    // The field being edited in the active window, or nullptr.
    QLineEdit *editedField() const;

    void paste();
    void selectNone();
    bool validateMenuItem(QAction &item) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KLTextView();

    QLineEdit *fieldOf(QObject *object) const;
    bool keyPressed(QLineEdit &field, QKeyEvent &event);
    void beginEditing(QLineEdit &field);
    void endEditing(QLineEdit &field);

    QSet<QWidget *> mWindows;
    QPointer<QLineEdit> mEditedField;
    QPalette mFieldPalette;
};
