#pragma once

#include <QPlainTextEdit>

// The description field of the publish panels: plain text, redrawn as the
// keyboard focus comes and goes so that its focus look follows it.
class KLCustomPublishDescriptionView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit KLCustomPublishDescriptionView(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        viewport()->update();
        QPlainTextEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        viewport()->update();
        QPlainTextEdit::focusOutEvent(event);
    }
};
