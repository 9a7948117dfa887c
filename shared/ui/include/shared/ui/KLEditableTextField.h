#pragma once

#include <QLineEdit>

// An editable single-line field that edits in its own text colour.
class KLEditableTextField : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
