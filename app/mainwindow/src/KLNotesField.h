#pragma once

#include <QPlainTextEdit>

// The information panel's notes: several lines of plain text in which the
// keys that move the focus move it. Tab and Shift+Tab, with or without
// Control, go to the next or previous control and write nothing into the
// notes; Return still starts a new line.
class KLNotesField : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit KLNotesField(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};
